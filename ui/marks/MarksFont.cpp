#include "marks/MarksFont.h"

#include <QGuiApplication>

namespace volnaris {

QFont MarksFont() {
    QFont font = QGuiApplication::font();
    // In pixels, not points: a picture has no screen to take the points' size from.
    font.setPixelSize(11);
    return font;
}

}  // namespace volnaris
