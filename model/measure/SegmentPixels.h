#pragma once

#include <vector>

#include "Segment.h"
#include "SimulationState.h"

namespace volnaris {

/**
 * The pixels a segment passes, one per pixel step along its longer axis, from (X1, Y1) to
 * (X2, Y2) inclusive: max(|ΔX|, |ΔY|) + 1 pixels; a segment of one point gives that pixel.
 */
std::vector<TProbePoint> SegmentPixels(const TSegment& segment);

}  // namespace volnaris
