#include "platform/ToolPlaces.h"

#include <QSettings>

namespace volnaris::platform {
namespace {

QSettings Settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Volnaris"),
                     QStringLiteral("volnaris"));
}

QString Key(const QString& key) {
    return QStringLiteral("tools/") + key;
}

}  // namespace

std::optional<QRect> LoadToolPlace(const QString& key) {
    // A settings file edited by hand may hold anything: only a frame of some size is one.
    const QRect frame = Settings().value(Key(key)).toRect();
    if (frame.width() <= 0 || frame.height() <= 0) {
        return std::nullopt;
    }
    return frame;
}

void StoreToolPlace(const QString& key, const QRect& frame) {
    Settings().setValue(Key(key), frame);
}

}  // namespace volnaris::platform
