#pragma once

#include <QPainterPath>
#include <QSize>

#include "Wall.h"

class QPainter;

namespace volnaris {

/**
 * Draws the wall: its line across the whole field, a hatched band along it on the side beyond
 * (`mediumSide` as WallSide signs the medium's side), where the medium is at rest, and the two
 * pixels it was drawn through, which can be dragged. The painter is in field pixels.
 */
void PaintWall(QPainter& painter, const TWall& wall, int mediumSide, QSize field);

/** The medium's side of `line` over a field of `field`, as a path to clip to, in field pixels. */
QPainterPath MediumPath(const TSegment& line, int mediumSide, QSize field);

}  // namespace volnaris
