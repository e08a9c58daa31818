/*
 * Pins three long double constants to their exact bits and to the decimal values behind them, so a
 * literal or a platform with less than 80-bit precision fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "ExtendedConstants.h"

namespace volnaris {
namespace {

struct Extended80 {
    std::uint16_t exponentWord;
    std::uint64_t mantissa;
};

Extended80 bitsOf(long double value) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &value, sizeof value);
    Extended80 bits{};
    // In the little-endian x87 layout the mantissa fills the first 8 bytes, and sign and exponent
    // the next 2; the rest is padding and is left out.
    std::memcpy(&bits.mantissa, raw, 8);
    std::memcpy(&bits.exponentWord, raw + 8, 2);
    return bits;
}

struct ConstantCase {
    const char* name;
    long double value;
    std::uint16_t exponentWord;
    std::uint64_t mantissa;
};

TEST(ExtendedConstants, HaveTheirExact80BitPatterns) {
    const ConstantCase cases[] = {
        {"Pi", Pi, 0x4000, 0xC90FDAA22168C235ULL},
        {"PhaseStart", PhaseStart, 0x4029, 0xD4F4469299A4969BULL},
        {"FiveSixths", FiveSixths, 0x3FFE, 0xD555555555555555ULL},
    };
    for (const ConstantCase& c : cases) {
        const Extended80 bits = bitsOf(c.value);
        EXPECT_EQ(bits.exponentWord, c.exponentWord) << c.name;
        EXPECT_EQ(bits.mantissa, c.mantissa) << c.name;
    }
}

TEST(ExtendedConstants, PhaseStartIsPiTimesTheLeastCommonMultipleOfOneToThirty) {
    // Divided by a whole λ from 1 to 30 this leaves a whole multiple of π: for 12, 194090796900π.
    EXPECT_EQ(PhaseStart, Pi * 2329089562800.0L);
    EXPECT_EQ(Pi, 3.141592653589793238462643383279502884L);
    EXPECT_EQ(FiveSixths, 0.8333333333333333333L);
}

}  // namespace
}  // namespace volnaris
