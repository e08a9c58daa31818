#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "SimulationState.h"
#include "measure/Segment.h"
#include "measure/TheoryLines.h"

class QPainter;

namespace volnaris {

/**
 * Draws the lines of maxima (solid) and minima (dashed) of one pair, each in the colours of its
 * two sources in turn, with its number written near the field's edge, and a legend by the edge
 * where it hides the least (no source, then as few numbers and `avoid` segments as it can) and
 * above the `hiddenRows` bottom rows; with no lines, says why over the field instead. `partner`
 * is TheoryPartner's answer for the state; the painter is in field pixels, and its numbers,
 * legend and notice keep their size on the screen at any zoom.
 */
void PaintTheoryLines(QPainter& painter, const TSimulationState& state,
                      const std::vector<TTheoryLine>& lines, int partner,
                      const std::vector<TSegment>& avoid, int hiddenRows);

/**
 * Where a line's number is written, in field pixels, on a field drawn `scale` screen pixels to
 * a field pixel: the number keeps its size on the screen.
 */
QRectF TheoryLabelBox(const TTheoryLine& line, double scale = 1);

/** Where the legend of `lines` is drawn, in field pixels (see PaintTheoryLines). */
QRectF TheoryLegendBox(const TSimulationState& state, const std::vector<TTheoryLine>& lines,
                       const std::vector<TSegment>& avoid, int hiddenRows, double scale = 1);

/** Why the state has no lines to draw; empty when `lines` holds some. */
QString NoTheoryLinesText(const TSimulationState& state, const std::vector<TTheoryLine>& lines,
                          int partner);

}  // namespace volnaris
