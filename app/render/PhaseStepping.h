#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>

#include "SimulationState.h"

namespace volnaris {

/** How the phase is stepped to a far frame: what may watch and what may stop it. */
struct SteppingOptions {
    std::ostream* progressOut = nullptr;  ///< where a progress line goes; none without
    std::chrono::milliseconds showAfter = std::chrono::seconds(1);
    std::int64_t chunk = std::int64_t{1} << 22;  ///< steps between looks at the clock
    std::function<bool()> cancelled;             ///< asked between chunks
};

/**
 * Steps the phase `frames` frames as StepFrames does, one step at a time (the result is the same
 * to the bit), drawing a progress line once it has taken longer than options.showAfter.
 * Returns false when options.cancelled stopped it part way.
 */
bool StepToFrame(TSimulationState& state, std::int64_t frames, const SteppingOptions& options);

}  // namespace volnaris
