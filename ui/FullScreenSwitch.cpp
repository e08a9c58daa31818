/*
 * Ties a check item and an Esc shortcut to a window's full-screen state. Clicks and Esc go through
 * Switch, which changes the window; Follow then copies the window's state to both. The event
 * filter also calls Follow, for state changes made elsewhere.
 */
#include "FullScreenSwitch.h"

#include <QAction>
#include <QEvent>
#include <QShortcut>
#include <QWidget>

namespace volnaris {

TFullScreenSwitch::TFullScreenSwitch(QWidget* window, QAction* item)
    : QObject(window),
      window_(window),
      item_(item),
      leave_(new QShortcut(QKeySequence(Qt::Key_Escape), window)) {
    // Esc is taken only while it has something to leave: elsewhere it stays the key's own.
    leave_->setEnabled(false);
    connect(leave_, &QShortcut::activated, this, [this] { Switch(false); });
    connect(item_, &QAction::triggered, this, [this](bool on) { Switch(on); });
    window_->installEventFilter(this);
    Follow();
}

bool TFullScreenSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::WindowStateChange) {
        Follow();
    }
    return QObject::eventFilter(watched, event);
}

void TFullScreenSwitch::Switch(bool on) {
    if (on == window_->isFullScreen()) {
        Follow();
        return;
    }
    if (on) {
        // Read before showFullScreen, which clears the maximised state; leaving picks
        // showMaximized or showNormal by this value.
        wasMaximized_ = window_->isMaximized();
        window_->showFullScreen();
    } else if (wasMaximized_) {
        window_->showMaximized();
    } else {
        window_->showNormal();
    }
    Follow();
}

void TFullScreenSwitch::Follow() {
    const bool full = window_->isFullScreen();
    // setChecked does not emit triggered, so this cannot call Switch again.
    item_->setChecked(full);
    leave_->setEnabled(full);
}

}  // namespace volnaris
