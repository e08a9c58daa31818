#pragma once

#include <vector>

#include "measure/TheoryLines.h"

class QPainter;

namespace volnaris {

/**
 * Draws the lines of maxima (solid) and minima (dashed), each in the colours of its two sources
 * in turn, with its K written near the field's edge; the painter is in field pixels.
 */
void PaintTheoryLines(QPainter& painter, const std::vector<TTheoryLine>& lines);

}  // namespace volnaris
