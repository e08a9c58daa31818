/*
 * Watches the owner and the tracked tool windows through one event filter and passes a tool's key
 * and frame rectangle to the store function when it is hidden or the owner gets a close event.
 */
#include "ToolWindowMemory.h"

#include <QEvent>
#include <QWidget>

namespace volnaris {

TToolWindowMemory::TToolWindowMemory(QWidget* owner, platform::TStoreToolPlaceFn store)
    : QObject(owner), owner_(owner), store_(std::move(store)) {
    owner_->installEventFilter(this);
}

void TToolWindowMemory::Track(QWidget* tool, const QString& key) {
    // A second Track keeps the first key.
    if (keys_.contains(tool)) {
        return;
    }
    keys_.insert(tool, key);
    tool->installEventFilter(this);
    // Without this, StoreOpen would call isVisible on a deleted window.
    connect(tool, &QObject::destroyed, this, [this, tool] { keys_.remove(tool); });
}

void TToolWindowMemory::StoreOpen() {
    for (auto it = keys_.cbegin(); it != keys_.cend(); ++it) {
        if (it.key()->isVisible()) {
            Store(it.key());
        }
    }
}

bool TToolWindowMemory::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the owner handles the event.
    if (watched == owner_ && event->type() == QEvent::Close) {
        StoreOpen();
    } else if (event->type() == QEvent::Hide) {
        if (auto* tool = qobject_cast<QWidget*>(watched); tool != nullptr && keys_.contains(tool)) {
            Store(tool);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TToolWindowMemory::Store(QWidget* tool) {
    if (store_) {
        store_(keys_.value(tool), tool->frameGeometry());
    }
}

}  // namespace volnaris
