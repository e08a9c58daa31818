#include "FieldCursor.h"

#include <array>
#include <string_view>

namespace volnaris::platform {
namespace {

// The usual arrow pointer, tip first: B black outline, W white inside.
constexpr std::array<std::string_view, 21> Arrow{
    "B",           "BB",          "BWB",        "BWWB",       "BWWWB",       "BWWWWB",
    "BWWWWWB",     "BWWWWWWB",    "BWWWWWWWB",  "BWWWWWWWWB", "BWWWWWWWWWB", "BWWWWWWBBBBB",
    "BWWWBWWB",    "BWWBBWWB",    "BWB  BWWB",  "BB   BWWB",  "B     BWWB",  "      BWWB",
    "       BWWB", "       BWWB", "        BB",
};

constexpr int ArmLength = 8;

}  // namespace

QImage FieldCursorImage() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QPoint tip = FieldCursorHotSpot;
    for (int row = 0; row < static_cast<int>(Arrow.size()); ++row) {
        for (int col = 0; col < static_cast<int>(Arrow[row].size()); ++col) {
            const char c = Arrow[row][col];
            if (c == 'B' || c == 'W') {
                image.setPixel(tip.x() + col, tip.y() + row, c == 'B' ? 0xFF000000u : 0xFFFFFFFFu);
            }
        }
    }
    // On Windows the three arms invert the screen under them; an X11 cursor cannot invert,
    // so they are drawn black.
    for (int i = 1; i <= ArmLength; ++i) {
        image.setPixel(tip.x(), tip.y() - i, 0xFF000000u);
        image.setPixel(tip.x() - i, tip.y(), 0xFF000000u);
        image.setPixel(tip.x() + i, tip.y(), 0xFF000000u);
    }
    return image;
}

QCursor FieldCursor() {
    return QCursor(QPixmap::fromImage(FieldCursorImage()), FieldCursorHotSpot.x(),
                   FieldCursorHotSpot.y());
}

}  // namespace volnaris::platform
