#pragma once

#include "measure/Segment.h"

class QPainter;

namespace volnaris {

/**
 * Draws the screen line: a thin light line with a dark edge, so that it stays visible on crests
 * and troughs alike, and a small ring at each end where it can be taken. The painter is in field
 * pixels.
 */
void PaintScreenLine(QPainter& painter, const TSegment& segment);

}  // namespace volnaris
