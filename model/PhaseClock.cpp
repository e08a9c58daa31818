/*
 * Moves the phase by π per frame, rounding each step to extended precision, and converts between
 * phases and frame counts. Counted moves replay the steps one by one, so FramesFromStart can check
 * its estimate bit for bit.
 */
#include "PhaseClock.h"

#include <cmath>
#include <numeric>

#include "ExtendedArithmetic.h"

namespace volnaris {
namespace {

long double Advanced(long double phase) {
    // Negated so that a NaN restarts too.
    if (!(phase > 0)) {
        phase = PhaseStart;
    }
    return ExtSub(phase, Pi);
}

}  // namespace

void AdvancePhase(TSimulationState& state) {
    state.Phase = Advanced(state.Phase);
}

void StepPhaseForward(TSimulationState& state) {
    state.Phase = ExtSub(state.Phase, Pi);
}

void StepPhaseBack(TSimulationState& state) {
    state.Phase = ExtAdd(state.Phase, Pi);
}

long double PhaseAfterFrames(long double phase, std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        phase = Advanced(phase);
    }
    // At most one of the two loops runs; 0 frames leaves phase unchanged.
    for (std::int64_t i = 0; i > frames; --i) {
        phase = ExtAdd(phase, Pi);
    }
    return phase;
}

void StepFrames(TSimulationState& state, std::int64_t frames) {
    state.Phase = PhaseAfterFrames(state.Phase, frames);
}

std::optional<std::int64_t> FramesFromStart(long double phase, TRange range) {
    const long double steps = ExtDiv(ExtSub(PhaseStart, phase), Pi);
    // Written so that a NaN fails too.
    if (!(steps >= range.Min - 1.0L && steps <= range.Max + 1.0L)) {
        return std::nullopt;
    }
    const std::int64_t frames = std::llrint(steps);
    // The division only estimates the count: a phase between two frames rounds to one of them but
    // fails the replay.
    if (!range.Contains(frames) || PhaseAfterFrames(PhaseStart, frames) != phase) {
        return std::nullopt;
    }
    return frames;
}

std::int64_t FrameNumber(long double phase) {
    return std::llrint((PhaseStart - phase) / Pi);
}

std::int64_t FramePeriod(std::span<const TSource> sources) {
    std::int64_t period = 1;
    for (const TSource& s : sources) {
        // Five wavelengths of at most 30 give at most 60^5, far inside 64 bits.
        period = std::lcm(period, std::int64_t{2} * s.Len);
    }
    return period;
}

}  // namespace volnaris
