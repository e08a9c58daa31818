#pragma once

#include <cstddef>
#include <span>

#include "LineSamples.h"
#include "SimulationState.h"

namespace volnaris {

/**
 * The steady intensity along a screen line, I = A² with A of the amplitude map, against what
 * the waves would give one at a time: the bright bands take what the dark ones lose, so over
 * many fringes the two means agree. A wall's images count as waves of their own; beyond the
 * wall both are 0.
 */
struct TLineEnergy {
    std::size_t Samples = 0;       ///< the pixels of the line inside the field
    double MeanIntensity = 0;      ///< the mean of A² over them
    double MeanOwnIntensity = 0;   ///< the mean over them of Σ each wave's own amplitude²
    double LargestIntensity = 0;   ///< the largest A² among them
    double GreatestIntensity = 0;  ///< the largest A² the waves could give anywhere
    bool WithImages = false;       ///< the wall's images are among the waves
};

/** Measures the samples made by SampleLine from the same state; nothing with no samples. */
TLineEnergy LineEnergy(const TSimulationState& state, std::span<const TLineSample> samples);

}  // namespace volnaris
