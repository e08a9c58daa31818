#include "PhaseClock.h"

#include <cmath>

namespace volnaris {

void AdvancePhase(TSimulationState& state) {
    if (!(state.Phase > 0)) {
        state.Phase = PhaseStart;
    }
    state.Phase = state.Phase - Pi;
}

void StepPhaseForward(TSimulationState& state) { state.Phase = state.Phase - Pi; }

void StepPhaseBack(TSimulationState& state) { state.Phase = state.Phase + Pi; }

double DampingForPosition(int p) {
    const long double growth = std::exp(std::log(1.2L) * static_cast<long double>(p - 1));
    return static_cast<double>((growth - FiveSixths) / 1000.0L);
}

}  // namespace volnaris
