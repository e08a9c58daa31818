#include "PhaseGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ExtendedConstants.h"

namespace volnaris::fast {

namespace {

using U128 = unsigned __int128;
using I128 = __int128;

constexpr U128 kTwo63 = U128{1} << 63;
constexpr U128 kTwo64 = U128{1} << 64;

}  // namespace

// Notation: an extended value with a 64-bit significand is N·2^g with N in [2^63, 2^64).
// Phase = NP·G2; t2 = RN(2πr + Phase) = (NP + D)·G2 while it stays in Phase's binade;
// t3 = RN(t2 / len) = N3·G3 with G3 = G2 / 2^s; a = RN(t3 − C) = (N3 − cA)·G3 while it stays
// in t3's binade. With NP·2^s = q·len + ρ, N3 = q + Round((ρ + D·2^s) / len), ties to even
// on N3: taking q down to even and moving its odd unit into ρ makes that an ordinary
// round-half-even of the per-pixel quotient.
std::optional<PhaseGrid> PlanPhaseGrid(long double phase, int len, long double shiftTerm,
                                       double rMin, double rMax) {
    if (!(phase > 0) || !std::isfinite(phase) || len < 1 || !(rMin >= 0) || !(rMax >= rMin) ||
        !std::isfinite(rMax)) {
        return std::nullopt;
    }
    int phaseExp = 0;
    const long double mantissa = std::frexp(phase, &phaseExp);
    const auto np = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
    const int g2Exp = phaseExp - 64;

    // D = Round(2πr / G2) lies within [dMin, dMax] for every pixel.
    const long double distScale = std::ldexp(1.0L, 1 - g2Exp);
    const long double xMin = static_cast<long double>(rMin) * Pi * distScale;
    const long double xMax = static_cast<long double>(rMax) * Pi * distScale;
    // Keeps ρ + D·2^s (s ≤ 7) an exact double.
    if (!(xMax < 0x1p44L)) {
        return std::nullopt;
    }
    const auto dMin = static_cast<std::int64_t>(std::max(0.0L, std::floor(xMin) - 2));
    const auto dMax = static_cast<std::int64_t>(std::ceil(xMax) + 2);
    const U128 n2Min = U128{np} + static_cast<U128>(dMin);
    const U128 n2Max = U128{np} + static_cast<U128>(dMax);
    if (n2Max >= kTwo64) {
        return std::nullopt;
    }

    int s = 0;
    while ((U128{np} << s) < static_cast<U128>(len) * kTwo63) {
        ++s;
    }
    const U128 n3Min = (n2Min << s) / static_cast<U128>(len);
    const U128 n3Max = (n2Max << s) / static_cast<U128>(len) + 1;
    const int g3Exp = g2Exp - s;

    // cA: C in units of G3; a tie here would make the rounding depend on N3's parity.
    const long double c = std::ldexp(shiftTerm, -g3Exp);
    if (!std::isfinite(c) || std::fabs(c) > 0x1p60L || c - std::floor(c) == 0.5L) {
        return std::nullopt;
    }
    const auto cA = static_cast<I128>(std::llrint(c));
    const I128 naMin = static_cast<I128>(n3Min) - cA - 1;
    const I128 naMax = static_cast<I128>(n3Max) - cA + 1;
    if (static_cast<I128>(n3Min) < static_cast<I128>(kTwo63) ||
        static_cast<I128>(n3Max) + 1 >= static_cast<I128>(kTwo64) ||
        naMin < static_cast<I128>(kTwo63) || naMax + 1 >= static_cast<I128>(kTwo64)) {
        return std::nullopt;
    }

    const U128 scaled = U128{np} << s;
    const U128 q = scaled / static_cast<U128>(len);
    const U128 rho = scaled % static_cast<U128>(len);
    const U128 qEven = q & ~U128{1};
    const U128 rhoEven = rho + (q & 1) * static_cast<U128>(len);
    const I128 thetaCount = static_cast<I128>(qEven) - cA;
    if (thetaCount < 0 || thetaCount >= static_cast<I128>(kTwo64)) {
        return std::nullopt;
    }

    PhaseGrid grid;
    grid.distScale = static_cast<double>(distScale);
    grid.shift = std::ldexp(1.0, s);
    grid.rho = static_cast<double>(static_cast<std::uint64_t>(rhoEven));
    grid.step = std::ldexp(1.0, g3Exp);
    grid.theta =
        std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(thetaCount)), g3Exp);
    return grid;
}

}  // namespace volnaris::fast
