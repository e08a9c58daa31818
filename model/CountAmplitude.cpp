#include <cmath>

#include "CountAmplitude.h"
#include "FieldMath.h"

namespace volnaris {

void CountAmplitude(TSimulationState& state) {
    state.MaxAmplitude = 1;
    for (int i = 1; i <= state.SourceCount; ++i) {
        const TSource& si = state.Sources[i];
        std::int32_t s = 0;
        for (int j = 1; j <= state.SourceCount; ++j) {
            const TSource& sj = state.Sources[j];
            const long double d = extendedDistance(squaredDistance(si.X, si.Y, sj.X, sj.Y));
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
