/*
 * Feeds FramePeriod lists of sources that differ only in wavelength and compares the result with a
 * table of periods; PrintTo spells out the wavelengths of a failing row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhaseClock.h"

namespace volnaris {
namespace {

struct PeriodCase {
    std::vector<int> wavelengths;
    std::int64_t period;
};

void PrintTo(const PeriodCase& c, std::ostream* os) {
    if (c.wavelengths.empty()) {
        *os << "no sources";
    }
    for (std::size_t i = 0; i < c.wavelengths.size(); ++i) {
        *os << (i == 0 ? "wavelengths " : ", ") << c.wavelengths[i];
    }
}

class FramePeriodTable : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(FramePeriodTable, IsTheLeastCommonMultipleOfTwiceTheWavelengths) {
    std::vector<TSource> sources;
    for (int len : GetParam().wavelengths) {
        sources.push_back(MakeSource(0, 0, len, 10, 0));
    }
    EXPECT_EQ(FramePeriod(sources), GetParam().period);
}

// Doubling comes first: {4, 6} gives 8 and 12, whose least common multiple is 24. A repeated
// wavelength changes nothing, {4, 8, 16} stops at its largest double, 32, and an empty list gives
// 1.
INSTANTIATE_TEST_SUITE_P(
    Table, FramePeriodTable,
    ::testing::Values(PeriodCase{{}, 1}, PeriodCase{{12}, 24}, PeriodCase{{12, 12}, 24},
                      PeriodCase{{4, 6}, 24}, PeriodCase{{16, 30}, 480}, PeriodCase{{4, 8, 16}, 32},
                      PeriodCase{{23, 29, 30}, 40020},
                      // 60, 58, 56, 54 and 50 share few factors: 2³ · 3³ · 5² · 7 · 29.
                      PeriodCase{{30, 29, 28, 27, 25}, 1096200}));

}  // namespace
}  // namespace volnaris
