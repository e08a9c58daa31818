#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <random>
#include <vector>

#include "ExtendedConstants.h"
#include "FastSceneCheck.h"
#include "FieldMath.h"
#include "FramePlanner.h"

namespace volnaris::fast::testing {
namespace {

// The tie filter's margin is 2^-33 of the amplitude sum; the elementary functions must stay
// inside it. These bounds leave a factor of 2^3 or more (the sine reaches about 2^-36.1, from
// its polynomial; the exponential about 2^-46.6 beside its table of sixteenths, 2^-51 without;
// carried along a row, about 2^-44.7).

TEST(KernelSine, AgreesWithQuadPrecisionOverTheWholeArgumentRange) {
    std::mt19937_64 random(11);
    std::uniform_int_distribution<long long> grid(0, (1LL << 17) << 26);  // multiples of 2^-26
    constexpr int n = 30000;
    std::vector<double> y(n), result(n);
    for (int i = 0; i < n; ++i) {
        y[static_cast<std::size_t>(i)] = std::ldexp(static_cast<double>(grid(random)), -26);
    }
    y[0] = 0;
    y[1] = 0x1p17;
    const double halfPi = static_cast<double>(Pi / 2);
    for (const double phase : {-halfPi, -1.0, 0.0, 0.7, halfPi}) {
        for (const KernelSet* kernels : availableKernelSets()) {
            kernels->shiftedSine(y.data(), phase, result.data(), n);
            double worst = 0;
            for (int i = 0; i < n; ++i) {
                const auto k = static_cast<std::size_t>(i);
                const __float128 exact =
                    sinq(static_cast<__float128>(y[k]) + static_cast<__float128>(phase));
                worst = std::max(worst, std::fabs(static_cast<double>(result[k] - exact)));
            }
            EXPECT_LT(worst, 0x1p-36) << kernels->name << " phase " << phase;
        }
    }
}

TEST(KernelExp, AgreesWithExtendedPrecisionForEveryDampedDistance) {
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> exponent(-700, 0);
    std::vector<double> x{0.0, -0x1p-60, -0.34657359027997264, -0.34657359027997265, -1, -700};
    for (int i = 0; i < 100000; ++i) {
        x.push_back(exponent(random));
    }
    std::vector<double> result(x.size());
    for (const KernelSet* kernels : availableKernelSets()) {
        kernels->expNegative(x.data(), result.data(), static_cast<int>(x.size()));
        double worst = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const long double exact = std::exp(static_cast<long double>(x[i]));
            worst = std::max(worst, static_cast<double>(std::fabs((result[i] - exact) / exact)));
        }
        EXPECT_LT(worst, 0x1p-46) << kernels->name;
    }
}

// Damped rows carry each decay on from the one a part of a block nearer the source. Over rows
// as long as the field, near the source and far beyond it, at every damping the slider gives,
// that must stay as close to e^(−δr) as the margin allows the exponential.
TEST(KernelRowDecay, StaysWithinTheExponentialsAllowanceAlongWholeRows) {
    struct Row {
        int firstColumn;  // |x − X| at the row's first pixel
        int dy;
    };
    const Row rows[] = {{0, 0}, {0, 1}, {0, 37}, {300, 700}, {9000, 20}};
    // What the frame plan's margin leaves the exponential.
    const double allowance = std::exp2(-43.5);
    for (int position = 1; position <= 20; ++position) {
        const auto scene = makeScene(MaxFieldWidth, 1, {MakeSource(0, 0, 12, 10, 0)}, position);
        const auto plan = PlanFrame(*scene);
        ASSERT_TRUE(plan.has_value());
        for (const Row& row : rows) {
            std::vector<double> r;
            for (int j = row.firstColumn; j < row.firstColumn + MaxFieldWidth; ++j) {
                r.push_back(
                    static_cast<double>(extendedDistance(squaredDistance(0, 0, j, row.dy))));
            }
            std::vector<double> result(r.size());
            for (const KernelSet* kernels : availableKernelSets()) {
                kernels->rowDecays(*plan, r.data(), result.data(), static_cast<int>(r.size()));
                double worst = 0;
                for (std::size_t i = 0; i < r.size(); ++i) {
                    const long double exact =
                        std::exp(-static_cast<long double>(r[i]) * plan->damping);
                    if (exact > 1e-290L) {
                        worst = std::max(
                            worst, static_cast<double>(std::fabs((result[i] - exact) / exact)));
                    }
                }
                EXPECT_LT(worst, allowance) << kernels->name << " damping " << position
                                            << " row from " << row.firstColumn << ", " << row.dy;
            }
        }
    }
}

TEST(KernelExp, StaysNegligibleBelowItsFloor) {
    const std::vector<double> x{-700.5, -745, -1e6};
    std::vector<double> result(x.size());
    for (const KernelSet* kernels : availableKernelSets()) {
        kernels->expNegative(x.data(), result.data(), static_cast<int>(x.size()));
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_GE(result[i], 0) << kernels->name;
            EXPECT_LT(result[i], 1e-303) << kernels->name;
        }
    }
}

}  // namespace
}  // namespace volnaris::fast::testing
