#pragma once

#include <cstdint>

namespace volnaris {

// Built from their exact 80-bit patterns so that no decimal literal can move a bit;
// scaling by powers of two is exact, so this is a constant expression.
constexpr long double extendedFromBits(std::uint64_t mantissa, int exponentWord) {
    long double value = static_cast<long double>(mantissa);
    for (int e = exponentWord - 0x3FFF - 63; e < 0; ++e) {
        value /= 2;
    }
    for (int e = exponentWord - 0x3FFF - 63; e > 0; --e) {
        value *= 2;
    }
    return value;
}

/** π at extended precision: exponent word 4000h, mantissa C90FDAA22168C235h. */
inline constexpr long double Pi = extendedFromBits(0xC90FDAA22168C235ULL, 0x4000);

/** π × 2329089562800 (the least common multiple of 1..30): where every animation starts. */
inline constexpr long double PhaseStart = extendedFromBits(0xD4F4469299A4969BULL, 0x4029);

/**
 * The extended constant 0.8333333333333333333, that is 5/6: exponent word 3FFEh, mantissa
 * D555555555555555h.
 */
inline constexpr long double FiveSixths = extendedFromBits(0xD555555555555555ULL, 0x3FFE);

}  // namespace volnaris
