#pragma once

#include <functional>
#include <ostream>

#include "OutputPlan.h"
#include "OutputSet.h"
#include "RenderOptions.h"
#include "SimulationState.h"
#include "WriteResult.h"

namespace volnaris {

/**
 * Renders options.frameCount consecutive frames from the state's phase on, advancing the
 * phase before each later frame as the window's timer does, and writes them as the GIF and/or
 * the numbered PNGs of the plan into their staged files of `outputs` (open), each frame encoded
 * before the next is rendered. When showProgress, the progress line goes to err. Stops, with a
 * failure, as soon as `cancelled` says so.
 */
WriteResult WriteAnimation(const RenderOptions& options, const OutputPlan& plan, OutputSet& outputs,
                           TSimulationState& state, std::ostream& err, bool showProgress,
                           const std::function<bool()>& cancelled);

}  // namespace volnaris
