#pragma once

#include <cstdint>

#include "SimulationState.h"

namespace volnaris {

/** What the two probe bars show at a point. */
struct TProbeValues {
    std::int32_t All = 0;  ///< AmpGrid at the point divided by SourceCount, truncated
    std::int32_t Sel = 0;  ///< the selected source's own wave for unit amplitude, ±655
};

/** The probe's two values at `point`; both 0 without sources, without a selection or off the field.
 */
TProbeValues ProbeValues(const TSimulationState& state, TProbePoint point);

}  // namespace volnaris
