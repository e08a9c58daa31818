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
// far inside it. These bounds leave a factor of 2^13 or more (the sine reaches about 2^-50.3,
// mostly from rounding the reduced argument; the exponential about 2^-51).

TEST(KernelSine, AgreesWithQuadPrecisionOverTheWholeArgumentRange) {
    std::mt19937_64 random(11);
    std::uniform_int_distribution<long long> grid(0, (1LL << 17) << 26);  // multiples of 2^-26
    std::uniform_real_distribution<long double> phase(-Pi / 2, 3 * Pi / 2);
    constexpr int n = 100000;
    std::vector<double> y(n), result(n);
    const long double phi = phase(random);
    const double phaseHi = static_cast<double>(phi);
    const double phaseLo = static_cast<double>(phi - phaseHi);
    for (int i = 0; i < n; ++i) {
        y[static_cast<std::size_t>(i)] = std::ldexp(static_cast<double>(grid(random)), -26);
    }
    y[0] = 0;
    y[1] = 0x1p17;
    for (const KernelSet* kernels : availableKernelSets()) {
        kernels->shiftedSine(y.data(), phaseHi, phaseLo, result.data(), n);
        double worst = 0;
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const __float128 exact =
                sinq(static_cast<__float128>(y[k]) + static_cast<__float128>(phaseHi) +
                     static_cast<__float128>(phaseLo));
            worst = std::max(worst, std::fabs(static_cast<double>(result[k] - exact)));
        }
        EXPECT_LT(worst, 0x1p-49) << kernels->name;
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
        EXPECT_LT(worst, 0x1p-50) << kernels->name;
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
