#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <random>
#include <vector>

#include "ExtendedConstants.h"
#include "FastSceneCheck.h"

namespace volnaris::fast::testing {
namespace {

// The tie filter's margin is 2^-36 of the amplitude sum; the elementary functions must stay
// inside it. These bounds leave a factor of 2^5 or more (the sine reaches about 2^-41.5, from
// its polynomial; the exponential about 2^-46.6 beside its table of sixteenths, 2^-51 without).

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
            EXPECT_LT(worst, 0x1p-41) << kernels->name << " phase " << phase;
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
