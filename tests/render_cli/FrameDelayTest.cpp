/*
 * Checks the frame delay against 100 / fps rounded to a whole number: 8 fps gives 12.5, so 12; 40
 * gives 2.5, so 2.
 */
#include <gtest/gtest.h>

#include "FrameTiming.h"

namespace volnaris {
namespace {

TEST(FrameDelay, IsAHundredthsCountRoundedHalvesToEven) {
    const int cases[][2] = {{1, 100}, {3, 33}, {8, 12}, {24, 4}, {25, 4}, {30, 3},
                            {40, 2},  {50, 2}, {60, 2}, {66, 2}, {67, 1}, {100, 1}};
    for (const auto& [fps, delay] : cases) {
        EXPECT_EQ(FrameDelayHundredths(fps), delay) << fps << " fps";
    }
}

}  // namespace
}  // namespace volnaris
