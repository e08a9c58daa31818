#pragma once

#include <cmath>
#include <cstdint>

#include "ExtendedArithmetic.h"
#include "ExtendedConstants.h"
#include "SimulationState.h"
#include "Waves.h"

namespace volnaris {

// The formulas of one pixel, written once: the reference pass and the fast path's exact
// fallbacks both sum pixelSum; the probe's own grouping of a source's wave is selectedWave.

/** dx² + dy² as a 32-bit integer sum (coordinates within ±9999 cannot overflow it). */
inline std::int32_t squaredDistance(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                    std::int32_t y1) {
    const std::int32_t dx = x1 - x0;
    const std::int32_t dy = y1 - y0;
    return dx * dx + dy * dy;
}

/** Square root at extended precision. */
inline long double extendedDistance(std::int32_t squared) {
    return ExtSqrt(static_cast<long double>(squared));
}

/** The phase shift term (Phi / 180) × π. */
inline long double phaseShift(const TSource& s) {
    return ExtMul(ExtDiv(static_cast<long double>(s.Phi), 180.0L), Pi);
}

/** One source's displacement at a pixel at distance r (already stored as a double). */
inline double sourceDisplacement(const TSource& s, double r, long double phase, double damping) {
    const long double a =
        ExtSub(ExtDiv(ExtAdd(ExtMul(ExtMul(static_cast<long double>(r), 2), Pi), phase),
                      static_cast<long double>(s.Len)),
               phaseShift(s));
    double v = static_cast<double>(ExtMul(ExtMul(ExtCos(a), static_cast<long double>(s.Amp)),
                                          static_cast<long double>(UnitAmplitude)));
    if (damping != 0) {
        v = static_cast<double>(ExtMul(ExtExp(ExtMul(-static_cast<long double>(r), damping)),
                                       static_cast<long double>(v)));
    }
    return v;
}

/** sum + v at extended precision, stored as a double. */
inline double accumulate(double sum, double v) {
    return static_cast<double>(ExtAdd(static_cast<long double>(sum), static_cast<long double>(v)));
}

/** Low 16 bits of the rounded sum. */
inline std::int16_t gridValue(double sum) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(std::llrint(sum)));
}

/** Low 8 bits of Round(sum / MaxAmplitude × 127.5 + 127.5). */
inline std::uint8_t grayValue(double sum, std::int32_t maxAmplitude) {
    const long double g =
        ExtAdd(ExtMul(ExtDiv(static_cast<long double>(sum), static_cast<long double>(maxAmplitude)),
                      127.5L),
               127.5L);
    return static_cast<std::uint8_t>(std::llrint(g));
}

/**
 * The probe's reading of one source at squared distance d²: its wave for unit amplitude,
 * grouped as (d / Len)·2π + Phase / Len − shift, damped and rounded.
 */
inline std::int32_t selectedWave(const TSource& s, std::int32_t squared, long double phase,
                                 double damping) {
    const long double len = static_cast<long double>(s.Len);
    const long double d = extendedDistance(squared);
    const long double a =
        ExtSub(ExtAdd(ExtMul(ExtMul(ExtDiv(d, len), 2), Pi), ExtDiv(phase, len)), phaseShift(s));
    const long double w = ExtMul(ExtCos(a), static_cast<long double>(UnitAmplitude));
    return static_cast<std::int32_t>(
        std::llrint(ExtMul(ExtExp(ExtMul(-d, static_cast<long double>(damping))), w)));
}

/**
 * The summed displacement at field point (x, y) from the waves in their order: 0 beyond the
 * wall, and nothing from a wave that has not reached the point or has passed it.
 */
inline double waveSum(const TWaves& waves, long double phase, double damping, std::int32_t x,
                      std::int32_t y) {
    double sum = 0;
    if (!waves.InMediumAt(x, y)) {
        return sum;
    }
    for (int k = 0; k < waves.Count; ++k) {
        const TWave& w = waves.Items[static_cast<std::size_t>(k)];
        // In 64 bits: an image may lie farther off than any source can.
        const std::int64_t dx = std::int64_t{w.Source.X} - x;
        const std::int64_t dy = std::int64_t{w.Source.Y} - y;
        const std::int64_t squared = dx * dx + dy * dy;
        if (waves.Timed && !Sounding(w.Source, squared, waves.Elapsed)) {
            continue;
        }
        const double r = static_cast<double>(ExtSqrt(static_cast<long double>(squared)));
        const double v = sourceDisplacement(w.Source, r, phase, damping);
        sum = accumulate(sum, w.Inverted ? -v : v);
    }
    return sum;
}

/**
 * The probe's reading of the selected source at `point`: its wave, or 0 where that wave has not
 * arrived or has passed, beyond the wall, or from a source beyond the wall.
 */
inline std::int32_t SelectedReading(const TSimulationState& state, const TWaves& waves,
                                    TProbePoint point, long double phase) {
    const TSource& s = state.Sources[static_cast<std::size_t>(state.SelIndex)];
    const std::int32_t squared = squaredDistance(point.X, point.Y, s.X, s.Y);
    if (!waves.InMediumAt(point.X, point.Y) || !waves.InMediumAt(s.X, s.Y) ||
        (waves.Timed && !Sounding(s, squared, waves.Elapsed))) {
        return 0;
    }
    return selectedWave(s, squared, phase, state.Damping);
}

/** The summed displacement at field point (x, y) of the state's frame. */
inline double pixelSum(const TSimulationState& state, std::int32_t x, std::int32_t y) {
    return waveSum(WavesOf(state), state.Phase, state.Damping, x, y);
}

}  // namespace volnaris
