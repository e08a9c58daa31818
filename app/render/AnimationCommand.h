#pragma once

#include <ostream>

#include "RenderOptions.h"
#include "SimulationState.h"
#include "WriteResult.h"

namespace volnaris {

/**
 * Renders options.frameCount consecutive frames from the state's phase on, advancing the
 * phase before each later frame as the window's timer does, and writes them as the GIF and/or
 * the numbered PNGs, each frame encoded before the next is rendered. When showProgress, the
 * progress line goes to err.
 */
WriteResult writeAnimation(const RenderOptions& options, TSimulationState& state, std::ostream& err,
                           bool showProgress);

}  // namespace volnaris
