#include "PhaseClock.h"

#include <numeric>

namespace volnaris {

void AdvancePhase(TSimulationState& state) {
    if (!(state.Phase > 0)) {
        state.Phase = PhaseStart;
    }
    state.Phase = state.Phase - Pi;
}

void StepPhaseForward(TSimulationState& state) {
    state.Phase = state.Phase - Pi;
}

void StepPhaseBack(TSimulationState& state) {
    state.Phase = state.Phase + Pi;
}

void StepFrames(TSimulationState& state, std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        AdvancePhase(state);
    }
    for (std::int64_t i = 0; i > frames; --i) {
        StepPhaseBack(state);
    }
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
