/*
 * Moves the phase forwards or backwards by a signed number of frames, cut into chunks so that
 * progress can be shown and a cancellation noticed in between.
 */
#include "PhaseStepping.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "PhaseClock.h"
#include "Progress.h"

namespace volnaris {

bool StepToFrame(TSimulationState& state, std::int64_t frames, const SteppingOptions& options) {
    const std::int64_t total = frames < 0 ? -frames : frames;
    const std::int64_t direction = frames < 0 ? -1 : 1;
    std::ostream* out = options.progressOut;
    // The progress line needs some stream even when nothing is to be drawn; std::clog fills the
    // place and the third argument says whether to draw.
    ProgressLine progress(
        out != nullptr ? *out : std::clog, total, out != nullptr,
        [frames](long long done, long long all, double seconds) {
            return FormatStepping(done, all, seconds, frames);
        },
        options.showAfter);
    // A chunk of 0 would never bring the loop to its end.
    const std::int64_t chunk = std::max<std::int64_t>(options.chunk, 1);
    for (std::int64_t done = 0; done < total;) {
        if (options.cancelled && options.cancelled()) {
            // The phase keeps the chunks already stepped.
            return false;
        }
        const std::int64_t steps = std::min(chunk, total - done);
        // Consecutive calls compose exactly: each step depends only on the phase before it.
        StepFrames(state, direction * steps);
        done += steps;
        progress.advance(steps);
    }
    return true;
}

}  // namespace volnaris
