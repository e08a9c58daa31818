#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "ExtendedConstants.h"
#include "FastSceneCheck.h"
#include "FieldMath.h"
#include "FramePlanner.h"
#include "PhaseClock.h"
#include "PhaseGrid.h"

namespace volnaris::fast::testing {
namespace {

// The argument of a source's cosine exactly as the reference forms it at squared distance d2.
long double referenceArgument(std::int32_t d2, long double phase, const TSource& s) {
    const double r = static_cast<double>(extendedDistance(d2));
    return (static_cast<long double>(r) * 2 * Pi + phase) / static_cast<long double>(s.Len) -
           phaseShift(s);
}

// How far the reference's count of 2πr on the phase's grid lies from a half (0 on a tie).
long double countDistanceFromHalf(std::int32_t d2, long double phase) {
    const double r = static_cast<double>(extendedDistance(d2));
    const long double product = static_cast<long double>(r) * 2 * Pi;
    int exponent = 0;
    std::frexp(phase, &exponent);
    const long double count = std::ldexp(product, 64 - exponent);  // in units of ulp(phase)
    return std::fabs(std::fabs(count - std::nearbyint(count)) - 0.5L);
}

struct Geometry {
    const char* name;
    TSource source;
    std::int32_t d2Min;
    std::int32_t d2Max;
};

// The kernels' quick counts skip the extended square root and two thirds of 2π; the samples
// gather the distances where that could matter: counts next to a half, and roots that the
// reference rounds twice.
std::vector<std::int32_t> sampleSquaredDistances(const Geometry& g, long double phase) {
    std::mt19937 random(17);
    std::uniform_int_distribution<std::int32_t> anywhere(g.d2Min, g.d2Max);
    std::vector<std::int32_t> samples;
    int nearHalf = 0;
    for (int i = 0; i < 400000 && (samples.size() < 20000 || nearHalf < 40); ++i) {
        const std::int32_t d2 = anywhere(random);
        const bool close = countDistanceFromHalf(d2, phase) < 1e-3L;
        if (close || samples.size() < 20000) {
            samples.push_back(d2);
            nearHalf += close;
        }
    }
    int roundedTwice = 0;
    for (std::int32_t d2 = g.d2Min; d2 <= g.d2Max && roundedTwice < 40; d2 += 7) {
        if (static_cast<double>(extendedDistance(d2)) != std::sqrt(static_cast<double>(d2))) {
            samples.push_back(d2);
            ++roundedTwice;
        }
    }
    EXPECT_GE(nearHalf, 40) << g.name;
    EXPECT_GE(roundedTwice, 40) << g.name;
    return samples;
}

TEST(KernelArguments, EqualTheReferenceArgumentOrAreLeftToTheExactEvaluation) {
    const Geometry geometries[] = {
        {"inside", MakeSource(0, 0, 12, 10, 0), 0, 2047 * 2047 + 1023 * 1023},
        {"far outside", MakeSource(-9999, -9999, 12, 10, 0), 2 * 9999 * 9999,
         12046 * 12046 + 11022 * 11022},
    };
    for (const Geometry& geometry : geometries) {
        for (const int len : {4, 7, 12, 16, 23, 30}) {
            TSource source = geometry.source;
            source.Len = static_cast<std::int8_t>(len);
            source.Phi = static_cast<std::int16_t>(len * 37 % 361);
            auto scene = makeScene(2048, 1024, {source});
            for (int i = 0; i < len; ++i) {
                AdvancePhase(*scene);
            }
            const auto plan = PlanFrame(*scene);
            ASSERT_TRUE(plan.has_value());
            const auto grid = PlanPhaseGrid(scene->Phase, len, phaseShift(source), 0, 17000);
            ASSERT_TRUE(grid.has_value());
            const std::vector<std::int32_t> samples =
                sampleSquaredDistances(geometry, scene->Phase);
            const std::vector<double> d2(samples.begin(), samples.end());
            std::vector<double> steps(d2.size());
            for (const KernelSet* kernels : availableKernelSets()) {
                SCOPED_TRACE(std::string(kernels->name) + " " + geometry.name + " len " +
                             std::to_string(len));
                kernels->argumentSteps(*plan, 0, d2.data(), steps.data(),
                                       static_cast<int>(d2.size()));
                for (std::size_t i = 0; i < d2.size(); ++i) {
                    if (std::isnan(steps[i])) {
                        // Only counts within a hair of a half may be left to the exact pass.
                        ASSERT_LT(countDistanceFromHalf(samples[i], scene->Phase), 0x1p-19L)
                            << "d2 " << samples[i];
                        continue;
                    }
                    ASSERT_EQ(grid->theta + steps[i],
                              referenceArgument(samples[i], scene->Phase, source))
                        << "d2 " << samples[i];
                }
            }
        }
    }
}

}  // namespace
}  // namespace volnaris::fast::testing
