#pragma once

#include <cstdint>
#include <optional>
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

/** The phase `frames` frames on from `phase`, stepped exactly as StepFrames steps a state. */
long double PhaseAfterFrames(long double phase, std::int64_t frames);

/**
 * The frame count within `range` that StepFrames from PhaseStart turns into exactly `phase`, or
 * nothing when no count does: how a picture's phase is written down so that it comes back to
 * the last bit. Near PhaseStart a step of ±π is exact in the last place, so steps forward and
 * back cancel and any mix of them is a single count.
 */
std::optional<std::int64_t> FramesFromStart(long double phase, TRange range);

/** The number of animation steps from PhaseStart to `phase` (negative for steps back). */
std::int64_t FrameNumber(long double phase);

/**
 * Frames after which the picture repeats: the least common multiple of 2λ over the sources
 * (a source of wavelength λ repeats after 2λ frames); 1 without sources.
 */
std::int64_t FramePeriod(std::span<const TSource> sources);

}  // namespace volnaris
