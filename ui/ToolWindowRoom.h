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
    QRect Window;  ///< the main window's frame: its menu bar and controls are not covered
    QRect Menu;    ///< its menu bar, never covered where the screen allows
    QRect Field;   ///< the visible field inside it, which may be covered where least useful
    std::vector<QPoint> Sources;
    std::vector<QLine> Segments;  ///< the screen line and the ruler
    QRect Experiment;             ///< the box around the sources and segments; may be empty
    std::vector<QRect> Taken;     ///< the tool windows already open
};

/**
 * Where a tool window of frame size `wanted` (at least `smallest`) opens: beside the window and
 * the tool windows already open when the screen has room, else at its smallest where it covers
 * nothing of the menu bar and the controls (over the field) or the least of them when the field
 * is smaller than it, then no source, the least of the screen line and the ruler, of the
 * sources' rings, of the other tool windows and of the experiment, nearest a corner of the
 * field.
 */
QRect ToolWindowSpot(const TToolWindowRoom& room, QSize wanted, QSize smallest);

}  // namespace volnaris
