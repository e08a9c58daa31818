#pragma once

#include <memory>

#include "RenderOptions.h"
#include "SimulationState.h"

namespace volnaris {

/**
 * A state set up as the window would have it after adding the sources in order, moving the
 * damping slider and stepping to the requested frame; nothing rendered yet.
 */
std::unique_ptr<TSimulationState> makeScene(const RenderOptions& options);

}  // namespace volnaris
