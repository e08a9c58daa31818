#pragma once

#include "SimulationState.h"

namespace volnaris {

/** One animation step: restarts from PhaseStart once Phase has reached 0, then steps by −π. */
void AdvancePhase(TSimulationState& state);

/** One frame forward (Phase − π), without the restart test of AdvancePhase. */
void StepPhaseForward(TSimulationState& state);

/** One frame back (Phase + π). */
void StepPhaseBack(TSimulationState& state);

/** The damping coefficient δ per pixel for slider position p (0..20): (1.2^p − 1) / 1200. */
double DampingForPosition(int p);

}  // namespace volnaris
