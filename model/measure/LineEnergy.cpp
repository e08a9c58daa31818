#include "LineEnergy.h"

#include <algorithm>

#include "AmplitudeMap.h"
#include "ExtendedArithmetic.h"

namespace volnaris {

TLineEnergy LineEnergy(const TSimulationState& state, std::span<const TLineSample> samples) {
    const TSteadyWaves waves(state);
    TLineEnergy energy;
    energy.GreatestIntensity = waves.GreatestPower();
    energy.WithImages = waves.HasImages();
    energy.Samples = samples.size();
    if (samples.empty()) {
        return energy;
    }
    // A long line adds thousands of terms of very different size: summed with the x87's
    // longer significand, on every platform.
    long double total = 0;
    long double own = 0;
    for (const TLineSample& s : samples) {
        const double intensity = s.Amplitude * s.Amplitude;
        total = ExtAdd(total, intensity);
        own = ExtAdd(own, waves.OwnPowerAt(s.X, s.Y));
        energy.LargestIntensity = std::max(energy.LargestIntensity, intensity);
    }
    const auto count = static_cast<long double>(samples.size());
    energy.MeanIntensity = static_cast<double>(ExtDiv(total, count));
    energy.MeanOwnIntensity = static_cast<double>(ExtDiv(own, count));
    return energy;
}

}  // namespace volnaris
