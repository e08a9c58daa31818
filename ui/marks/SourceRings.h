#pragma once

#include <QPoint>

#include "SimulationState.h"

class QPainter;

namespace volnaris {

/** The radius of a source's ring on the field, in pixels. */
inline constexpr int SourceRingRadius = 8;

/**
 * The slot of the source whose ring covers field point `point` (the ring and its inside), 0 for
 * none. Rings are drawn for sources inside the field only; where they overlap, the one drawn on
 * top wins: the selected source's, then the later slot's.
 */
int SourceRingAt(const TSimulationState& state, QPoint point);

/**
 * Draws a numbered ring around every source inside the field, the selected one highlighted;
 * `origin` is where field point (0, 0) lies on the painter.
 */
void PaintSourceRings(QPainter& painter, QPoint origin, const TSimulationState& state);

}  // namespace volnaris
