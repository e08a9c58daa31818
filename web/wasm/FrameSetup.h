#pragma once

#include <cstdint>

#include "Scene.h"
#include "SimulationState.h"

namespace volnaris {

/**
 * What a second copy of the model needs to render the same frame, as 32-bit words: the field's
 * size, the damping position, the sources with their start and pulse, the wall, and the phase's
 * bytes as they are, in the last words.
 */
inline constexpr int FrameSetupWords = 64;
inline constexpr int FramePhaseWords = 4;

/** `state`'s frame, with `dampingPosition` the one its damping came from. */
void WriteFrameSetup(const TSimulationState& state, int dampingPosition, std::int32_t* out);

/** Whether two setups differ only in their phase: the same scene one or more frames apart. */
bool SameSceneInSetups(const std::int32_t* a, const std::int32_t* b);

/**
 * Makes `state` render the frame `setup` describes, as ApplyScene would, though at the setup's
 * phase; `scene` gets the same sources, wall, damping and field.
 */
void ReadFrameSetup(const std::int32_t* setup, TScene& scene, TSimulationState& state);

/** Only the phase of `setup`. */
void ReadFramePhase(const std::int32_t* setup, TSimulationState& state);

}  // namespace volnaris
