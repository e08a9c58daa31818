#include "GuiForMarks.h"

#include <QGuiApplication>
#include <cstdio>

namespace volnaris {

GuiForMarks::GuiForMarks() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt's notes on the platform (no runtime folder, no session) are not the renderer's
    // messages: its standard error says what became of the run.
    previousHandler_ = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) {
                std::fprintf(stderr, "volnaris-render: %s\n", qPrintable(text));
            }
            (void)context;
        });
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

GuiForMarks::~GuiForMarks() {
    if (app_) {
        app_.reset();
        qInstallMessageHandler(previousHandler_);
    }
}

}  // namespace volnaris
