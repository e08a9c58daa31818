#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ExtendedConstants.h"
#include "FieldMath.h"
#include "PhaseGrid.h"
#include "SimulationState.h"

namespace volnaris::fast {
namespace {

// The argument exactly as the reference forms it.
long double referenceArgument(double r, long double phase, int len, int phi) {
    TSource s;
    s.Len = static_cast<std::int8_t>(len);
    s.Phi = static_cast<std::int16_t>(phi);
    return (static_cast<long double>(r) * 2 * Pi + phase) / static_cast<long double>(len) -
           phaseShift(s);
}

// The grid's promise: with D the count of 2πr + phase on phase's grid (ulp = 2 / distScale),
// E = Round((rho + D·shift) / len) (halves to even), the argument is exactly theta + E·step.
long double gridArgument(const PhaseGrid& grid, double r, long double phase, int len) {
    const long double sum = static_cast<long double>(r) * 2 * Pi + phase;
    const long double count = (sum - phase) * grid.distScale / 2;
    const long double z = grid.rho + count * grid.shift;
    // The kernels form z in doubles: it must be one exactly.
    EXPECT_EQ(z, static_cast<long double>(static_cast<double>(z))) << "z " << z;
    const long double e = std::nearbyint(z / len);  // round-half-even in the default mode
    return grid.theta + e * grid.step;
}

TEST(PhaseGrid, ReproducesTheExtendedArgumentExactly) {
    std::mt19937_64 random(3);
    std::uniform_int_distribution<std::int32_t> squared(0, 300'000'000);
    const long double phases[] = {PhaseStart, PhaseStart - Pi, PhaseStart - 20 * Pi,
                                  PhaseStart + 7 * Pi, PhaseStart - 123457 * Pi};
    const int shifts[] = {0, 17, 45, 90, 180, 270, 359, 360};
    for (const long double phase : phases) {
        for (int len = 4; len <= 30; ++len) {
            for (const int phi : shifts) {
                TSource s;
                s.Len = static_cast<std::int8_t>(len);
                s.Phi = static_cast<std::int16_t>(phi);
                const auto grid = PlanPhaseGrid(phase, len, phaseShift(s), 0, 17321);
                ASSERT_TRUE(grid.has_value()) << "len " << len << " phi " << phi;
                for (int i = 0; i < 200; ++i) {
                    const double r = static_cast<double>(extendedDistance(squared(random)));
                    const long double expected = referenceArgument(r, phase, len, phi);
                    ASSERT_EQ(gridArgument(*grid, r, phase, len), expected)
                        << "len " << len << " phi " << phi << " r " << r;
                }
            }
        }
    }
}

TEST(PhaseGrid, TakesEverySourceTheEditorsAllowForThousandsOfFramesAroundTheStart) {
    // Any refusal here would send ordinary frames to the slow reference.
    long double phase = PhaseStart;
    for (int frame = -3000; frame < 0; ++frame) {
        phase = phase + Pi;
    }
    for (int frame = -3000; frame <= 3000; frame += 500) {
        for (int len = 4; len <= 30; ++len) {
            for (int phi = 0; phi <= 360; ++phi) {
                TSource s;
                s.Len = static_cast<std::int8_t>(len);
                s.Phi = static_cast<std::int16_t>(phi);
                // The farthest a pixel can be: a corner source at ±9999 and the full field.
                ASSERT_TRUE(PlanPhaseGrid(phase, len, phaseShift(s), 0, 16331).has_value())
                    << "frame " << frame << " len " << len << " phi " << phi;
            }
        }
        for (int i = 0; i < 500; ++i) {
            phase = phase - Pi;
        }
    }
}

TEST(PhaseGrid, RefusesPhasesWhoseGridWouldShiftAcrossTheField) {
    EXPECT_FALSE(PlanPhaseGrid(0.0L, 12, 0, 0, 100).has_value());
    EXPECT_FALSE(PlanPhaseGrid(-PhaseStart, 12, 0, 0, 100).has_value());
    EXPECT_FALSE(PlanPhaseGrid(3.0L, 12, 0, 0, 100).has_value()) << "2πr outgrows the phase";
    // 2^43 − 1000: the sum with 2πr crosses into the next binade within the field.
    EXPECT_FALSE(PlanPhaseGrid(0x1p43L - 1000, 12, 0, 0, 1000).has_value());
    EXPECT_TRUE(PlanPhaseGrid(0x1p43L - 1000, 12, 0, 0, 100).has_value());
    EXPECT_FALSE(PlanPhaseGrid(PhaseStart, 0, 0, 0, 100).has_value()) << "no wavelength";
}

}  // namespace
}  // namespace volnaris::fast
