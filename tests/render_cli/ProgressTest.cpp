/*
 * Checks the text of progress lines and when ProgressLine writes them. The formatting functions
 * get elapsed seconds as an argument, so their lines can be compared whole; ProgressLine measures
 * real time, so only the stable part of its output is.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Progress.h"

namespace volnaris {
namespace {

TEST(Progress, LineShowsFramesRateAndTimeLeft) {
    struct Case {
        int done;
        int total;
        double seconds;
        std::string line;
    };
    // For 6 of 24 in 0.5 s the bar fills 20 * 6 / 24 = 5 cells, the rate is 12 and the remaining
    // 18 frames take 1.5 s, shown as 0:02. Bar cells round down: 1 of 3 gives 6.
    const Case cases[] = {
        {0, 24, 0.0, "[....................]  0/24 frames  -- fps  --:-- left"},
        {6, 24, 0.5, "[#####...............]  6/24 frames  12.0 fps  0:02 left"},
        {24, 24, 2.0, "[####################]  24/24 frames  12.0 fps  0:00 left"},
        {1, 3, 0.0, "[######..............]  1/3 frames  -- fps  --:-- left"},
        {100, 100000, 50.0, "[....................]  100/100000 frames  2.0 fps  13:52:30 left"},
        {3, 10, 9.0, "[######..............]  3/10 frames  0.3 fps  0:21 left"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatProgress(c.done, c.total, c.seconds), c.line);
    }
}

TEST(Progress, SteppingLineShowsTheShareDoneAndTimeLeft) {
    EXPECT_EQ(FormatStepping(0, 1000000000, 0.0, 1000000000),
              "stepping to frame 1000000000  [....................]  0%  --:-- left");
    // 100 million steps a second leave 7.3 s for the other 730 million, shown as 0:07. The share
    // counts steps, so a negative target changes only the number shown.
    EXPECT_EQ(FormatStepping(270000000, 1000000000, 2.7, -1000000000),
              "stepping to frame -1000000000  [#####...............]  27%  0:07 left");
}

TEST(Progress, StaysSilentForWorkShorterThanItsDelay) {
    std::ostringstream out;
    {
        ProgressLine progress(out, 3, true, FormatProgress, std::chrono::hours(1));
        progress.advance(3);
    }
    EXPECT_EQ(out.str(), "");
}

TEST(Progress, RedrawsOneLineAndEndsIt) {
    std::ostringstream out;
    {
        // The inner block destroys the line before the text is read, so its closing output is
        // included.
        ProgressLine progress(out, 3, true);
        for (int i = 0; i < 3; ++i) {
            progress.frameDone();
        }
    }
    const std::string text = out.str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '\r');
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    const std::string last = text.substr(text.rfind('\r') + 1);
    EXPECT_EQ(last.rfind("[####################]  3/3 frames  ", 0), 0u) << last;
}

TEST(Progress, WritesNothingWhenDisabled) {
    std::ostringstream out;
    {
        ProgressLine progress(out, 5, false);
        for (int i = 0; i < 5; ++i) {
            progress.frameDone();
        }
    }
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace volnaris
