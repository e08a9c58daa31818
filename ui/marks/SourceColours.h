#pragma once

#include <QColor>

#include "Limits.h"

namespace volnaris {

/** One colour per slot, shared by the rings on the field and the point explorer. */
inline QColor SourceColour(int slot) {
    static const QColor colours[MaxSources] = {QColor(0xD6, 0x27, 0x28), QColor(0x1F, 0x77, 0xB4),
                                               QColor(0x2C, 0xA0, 0x2C), QColor(0xFF, 0x7F, 0x0E),
                                               QColor(0x94, 0x67, 0xBD)};
    return colours[(slot - 1 + MaxSources) % MaxSources];
}

}  // namespace volnaris
