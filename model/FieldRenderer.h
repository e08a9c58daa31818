#pragma once

#include "SimulationState.h"

namespace volnaris {

/**
 * Renders one frame into AmpGrid and FieldImage from Sources, Phase, Damping and MaxAmplitude.
 * With no sources the whole FieldImage turns gray 128 and AmpGrid is left alone.
 */
void RenderField(TSimulationState& state);

/** The straightforward evaluation of every pixel: the reference any faster pass must equal. */
void RenderFieldReference(TSimulationState& state);

}  // namespace volnaris
