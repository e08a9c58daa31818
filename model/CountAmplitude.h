#pragma once

#include "SimulationState.h"

namespace volnaris {

/**
 * Recomputes MaxAmplitude: the largest damped sum of amplitudes found at any source's position.
 * The table operations and SetDampingPosition call it themselves.
 */
void CountAmplitude(TSimulationState& state);

}  // namespace volnaris
