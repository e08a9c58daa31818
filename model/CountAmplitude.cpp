#include <cmath>

#include "CountAmplitude.h"
#include "FieldMath.h"

namespace volnaris {

void CountAmplitude(TSimulationState& state) {
    state.MaxAmplitude = 1;
    // A wall's images count like sources: a standing wave reaches twice a source's amplitude.
    const TWaves waves = WavesOf(state);
    for (int i = 0; i < waves.Count; ++i) {
        const TWave& wi = waves.Items[static_cast<std::size_t>(i)];
        if (wi.Image) {
            continue;
        }
        std::int32_t s = 0;
        for (int j = 0; j < waves.Count; ++j) {
            const TSource& sj = waves.Items[static_cast<std::size_t>(j)].Source;
            // In 64 bits: an image may lie farther off than any source can.
            const std::int64_t dx = std::int64_t{sj.X} - wi.Source.X;
            const std::int64_t dy = std::int64_t{sj.Y} - wi.Source.Y;
            const long double d = ExtSqrt(static_cast<long double>(dx * dx + dy * dy));
            const long double damped =
                ExtMul(ExtExp(ExtMul(-d, static_cast<long double>(state.Damping))),
                       static_cast<long double>(sj.Amp * UnitAmplitude));
            // Low 32 bits, added with wrap-around like the 32-bit accumulator it models.
            s = static_cast<std::int32_t>(static_cast<std::uint32_t>(s) +
                                          static_cast<std::uint32_t>(std::llrint(damped)));
        }
        if (s > state.MaxAmplitude) {
            state.MaxAmplitude = s;
        }
    }
}

}  // namespace volnaris
