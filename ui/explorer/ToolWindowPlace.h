#pragma once

#include <QRect>
#include <QSize>

namespace volnaris {

/**
 * Where a tool window of frame size `wanted` opens for a main window with frame `window` whose
 * field lies at `field` (screen coordinates), on a screen whose free area is `screen`: beside the
 * window, right first, narrowed down to `smallest` if need be; where neither side has room, at
 * its smallest, at the place that covers the least of the field. The result lies on the screen as
 * far as it can.
 */
QRect ToolWindowPlace(const QRect& screen, const QRect& window, const QRect& field, QSize wanted,
                      QSize smallest);

}  // namespace volnaris
