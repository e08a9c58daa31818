#pragma once

#include <ostream>

#include "RenderOptions.h"
#include "SimulationState.h"

namespace volnaris {

/**
 * Renders options.frameCount consecutive frames from the state's phase on, advancing the
 * phase before each later frame as the window's timer does, and writes them as the GIF and/or
 * the numbered PNGs, each frame encoded before the next is rendered. Returns an exit status;
 * messages and, when showProgress, the progress line go to err.
 */
int writeAnimation(const RenderOptions& options, TSimulationState& state, std::ostream& err,
                   bool showProgress);

}  // namespace volnaris
