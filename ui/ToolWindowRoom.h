#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace volnaris {

/** What a tool window opening for the first time must find room among, in screen coordinates. */
struct TToolWindowRoom {
    QRect Screen;  ///< the screen's free area
    QRect Window;  ///< the main window's frame
    QRect Menu;    ///< its menu bar, never covered where the screen allows
    QRect Field;   ///< the visible field inside it, which may be covered where least useful
    std::vector<QRect> Controls;  ///< the groups of controls and the bottom strip
    std::vector<QPoint> Sources;
    std::vector<QLine> Segments;  ///< the screen line and the ruler
    QRect Experiment;             ///< the box around the sources and segments; may be empty
    std::vector<QRect> Taken;     ///< the tool windows already open
};

/**
 * Where a tool window of frame size `wanted` (at least `smallest`) opens: beside the window and
 * the tool windows already open when the screen has room, else at its smallest over the window
 * where it covers nothing of the menu bar, the sources and their rings, the controls, the screen
 * line and the ruler and the other tool windows; where every place covers something, no menu
 * bar, then no source, then the fewest of the rest and the least of them, nearest a corner of
 * the field.
 */
QRect ToolWindowSpot(const TToolWindowRoom& room, QSize wanted, QSize smallest);

}  // namespace volnaris
