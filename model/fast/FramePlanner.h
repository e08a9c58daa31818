#pragma once

#include <optional>

#include "FramePlan.h"
#include "SimulationState.h"

namespace volnaris::fast {

/**
 * The constants of one frame for the row kernels, or nothing when the frame lies outside what
 * the fast pass can reproduce exactly (it is then rendered the straightforward way).
 */
std::optional<FramePlan> PlanFrame(const TSimulationState& state);

}  // namespace volnaris::fast
