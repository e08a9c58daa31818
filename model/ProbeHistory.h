#pragma once

#include <cstdint>
#include <vector>

#include "PointProbe.h"
#include "SimulationState.h"

namespace volnaris {

/**
 * What the probe bars read at `point` in the `count` frames up to the current one, oldest
 * first: the last entry is the current frame, the one before it the frame one step back
 * (Phase + π), and so on, each computed as the frame's render and the probe compute it.
 */
std::vector<TProbeValues> ProbeHistory(const TSimulationState& state, TProbePoint point, int count);

/** The number of animation steps from PhaseStart to `phase` (negative for steps back). */
std::int64_t FrameNumber(long double phase);

}  // namespace volnaris
