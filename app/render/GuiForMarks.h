#pragma once

#include <QtGlobal>
#include <memory>

class QGuiApplication;

namespace volnaris {

/**
 * The QGuiApplication that the marks' text needs, made only when there is none yet, on Qt's
 * offscreen platform unless QT_QPA_PLATFORM names another: the renderer runs without a display.
 */
class GuiForMarks {
public:
    GuiForMarks();
    ~GuiForMarks();
    GuiForMarks(const GuiForMarks&) = delete;
    GuiForMarks& operator=(const GuiForMarks&) = delete;

private:
    int argc_ = 1;
    char name_[16] = "volnaris-render";
    char* argv_[2] = {name_, nullptr};
    QtMessageHandler previousHandler_ = nullptr;
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace volnaris
