#pragma once

#include <QObject>

class QAction;
class QShortcut;
class QWidget;

namespace volnaris {

/**
 * "Во весь экран": the check item puts the window over the whole screen and back to the size it
 * had, normal or maximised; Esc leaves as well. The item follows the window's state, whoever
 * changes it (a window manager may too).
 */
class TFullScreenSwitch : public QObject {
    Q_OBJECT
public:
    TFullScreenSwitch(QWidget* window, QAction* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Switch(bool on);
    void Follow();

    QWidget* window_;
    QAction* item_;
    QShortcut* leave_;
    bool wasMaximized_ = false;
};

}  // namespace volnaris
