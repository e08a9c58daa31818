#pragma once

#include <QPoint>

namespace volnaris {

/** A source held by its ring: which one, and where the pointer and the source were at the press. */
struct TSourceDrag {
    int Slot = 0;        ///< 0 while no source is held
    QPoint Press;        ///< field point of the press
    QPoint Start;        ///< the source's position at the press
    bool Moved = false;  ///< the pointer has left the press point: a drag, not a click

    bool Holding() const { return Slot != 0; }
};

}  // namespace volnaris
