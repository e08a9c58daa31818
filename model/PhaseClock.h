#pragma once

#include <cstdint>
#include <span>

#include "SimulationState.h"

namespace volnaris {

/** One animation step: restarts from PhaseStart once Phase has reached 0, then steps by −π. */
void AdvancePhase(TSimulationState& state);

/** One frame forward (Phase − π), without the restart test of AdvancePhase. */
void StepPhaseForward(TSimulationState& state);

/** One frame back (Phase + π). */
void StepPhaseBack(TSimulationState& state);

/**
 * Moves the phase `frames` frames from where it is: forward as the animation does
 * (AdvancePhase), or back (StepPhaseBack) for a negative count.
 */
void StepFrames(TSimulationState& state, std::int64_t frames);

/**
 * Frames after which the picture repeats: the least common multiple of 2λ over the sources
 * (a source of wavelength λ repeats after 2λ frames); 1 without sources.
 */
std::int64_t FramePeriod(std::span<const TSource> sources);

}  // namespace volnaris
