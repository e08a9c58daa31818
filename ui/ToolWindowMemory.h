#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "platform/ToolPlaces.h"

class QWidget;

namespace volnaris {

/**
 * Keeps where the teacher left each tool window: when it is closed, and when the main window
 * `owner` closes with it open.
 */
class TToolWindowMemory : public QObject {
    Q_OBJECT
public:
    TToolWindowMemory(QWidget* owner, platform::TStoreToolPlaceFn store);

    /** Remembers `tool` under `key` from now on. */
    void Track(QWidget* tool, const QString& key);
    /** Keeps the places of the tool windows open now. */
    void StoreOpen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Store(QWidget* tool);

    QWidget* owner_;
    platform::TStoreToolPlaceFn store_;
    QHash<QWidget*, QString> keys_;
};

}  // namespace volnaris
