#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

namespace volnaris::platform {

/** Where the field cursor points, in its 32 × 32 picture. */
inline constexpr QPoint FieldCursorHotSpot{13, 10};

/** The field cursor's picture: an arrow with three cross-hair arms around its tip. */
QImage FieldCursorImage();

/** The cursor shown over the field and the marker. */
QCursor FieldCursor();

}  // namespace volnaris::platform
