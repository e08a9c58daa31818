/*
 * Builds icons from PNG files in Qt's resource system; the names composed here must match the
 * resource paths there.
 */
#include "Glyphs.h"

namespace volnaris::platform {

QIcon Glyph(const QString& name) {
    return QIcon(QStringLiteral(":/volnaris/glyphs/%1.png").arg(name));
}

QIcon MainIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/volnaris/icons/volnaris-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace volnaris::platform
