#pragma once

#include "SimulationState.h"

namespace volnaris {

/** The damping coefficient δ per pixel for slider position p (0..20): (1.2^p − 1) / 1200. */
double DampingForPosition(int p);

/** Damping := DampingForPosition(p), and MaxAmplitude recounted for it. */
void SetDampingPosition(TSimulationState& state, int p);

}  // namespace volnaris
