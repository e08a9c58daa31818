#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "FieldMath.h"
#include "PhaseClock.h"
#include "SourceTable.h"
#include "Stopwatch.h"
#include "WaveTiming.h"
#include "Waves.h"

namespace volnaris {
namespace {

/** The source's own displacement at distance r, `frames` animation frames from the start. */
double DisplacementAt(const TSource& s, double r, std::int64_t frames) {
    return sourceDisplacement(s, r, PhaseAfterFrames(PhaseStart, frames), 0);
}

// Near PhaseStart the phase keeps about 2⁻²¹ of a radian, so the same displacement found two
// ways may differ by a few thousandths of the ±6550 a source of amplitude 10 reaches.
constexpr double Same = 0.02;

class WaveTimingTable : public ::testing::TestWithParam<int> {};

TEST_P(WaveTimingTable, PeriodIsTheLeastShiftAfterWhichTheWaveRepeats) {
    const TSource s = MakeSource(0, 0, GetParam(), 10, 37);
    const TWaveTiming t = WaveTimingOf(s);
    ASSERT_GT(t.PeriodFrames, 0);
    for (std::int64_t shift = 1; shift <= t.PeriodFrames; ++shift) {
        double largest = 0;
        for (double r = 0; r < 2.0 * s.Len; r += 0.75) {
            for (std::int64_t from : {0, 5, 1001}) {
                largest = std::max(largest, std::abs(DisplacementAt(s, r, from + shift) -
                                                     DisplacementAt(s, r, from)));
            }
        }
        if (shift == t.PeriodFrames) {
            EXPECT_LT(largest, Same) << "shift " << shift;
        } else {
            EXPECT_GT(largest, 100) << "the wave repeats already after " << shift << " frames";
        }
    }
}

TEST_P(WaveTimingTable, FrequencyAndSpeedFollowFromThePeriod) {
    const TWaveTiming t = WaveTimingOf(MakeSource(0, 0, GetParam(), 1, 0));
    EXPECT_EQ(t.Wavelength, GetParam());
    EXPECT_DOUBLE_EQ(t.FrequencyPerFrame * static_cast<double>(t.PeriodFrames), 1.0);
    EXPECT_DOUBLE_EQ(t.SpeedPerFrame, t.Wavelength * t.FrequencyPerFrame);
}

TEST_P(WaveTimingTable, ACrestRunsTheSpeedTimesTheFrames) {
    const TSource s = MakeSource(0, 0, GetParam(), 10, 0);
    const double v = WaveTimingOf(s).SpeedPerFrame;
    for (std::int64_t frames : {1, 3, 10, 47}) {
        for (double r = 0; r < 3.0 * s.Len; r += 1.25) {
            // What was at r is, `frames` later, v·frames farther out.
            EXPECT_NEAR(DisplacementAt(s, r + v * static_cast<double>(frames), 20 + frames),
                        DisplacementAt(s, r, 20), Same)
                << "r " << r << ", frames " << frames;
        }
    }
}

TEST_P(WaveTimingTable, AFrontSwitchedOnRunsTheSameSpeed) {
    TSource s = MakeSource(0, 0, GetParam(), 10, 0);
    s.Start = 30;
    for (std::int64_t frame : {29, 30, 31, 36, 30 + 2 * GetParam(), 250}) {
        const double front = FrontRadius(s, frame);
        // The model decides on whole squared distances: the points sounding are those the
        // front has reached.
        for (std::int64_t d = 0; d <= 140; ++d) {
            EXPECT_EQ(Sounding(s, d * d, frame), frame >= 30 && static_cast<double>(d) <= front)
                << "frame " << frame << ", distance " << d;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Wavelengths, WaveTimingTable, ::testing::Values(4, 5, 12, 16, 23, 30));

TEST(WaveTiming, PeriodIsTwiceTheWavelength) {
    for (int len = WavelengthRange.Min; len <= WavelengthRange.Max; ++len) {
        EXPECT_EQ(WaveTimingOf(MakeSource(0, 0, len, 1, 0)).PeriodFrames, 2 * len);
    }
}

TEST(WaveTiming, SecondsAtThePace) {
    EXPECT_DOUBLE_EQ(SecondsOfFrames(120, 60), 2.0);
    EXPECT_DOUBLE_EQ(SecondsOfFrames(-15, 60), -0.25);
    EXPECT_DOUBLE_EQ(SecondsOfFrames(7, 6), 7.0 / 6);
    EXPECT_EQ(SecondsOfFrames(10, 0), 0);
    EXPECT_EQ(SecondsOfFrames(10, std::nan("")), 0);
}

TEST(Stopwatch, CountsFramesForwardAndBackOnlyWhileRunning) {
    TStopwatch w;
    w.Frame(10, 60);
    EXPECT_FALSE(w.Running());
    EXPECT_EQ(w.Frames(), 0);
    w.Start(10, 60);
    EXPECT_TRUE(w.Running());
    for (std::int64_t f = 11; f <= 70; ++f) {  // an animation
        w.Frame(f, 60);
    }
    w.Frame(70, 60);  // the same frame drawn again counts nothing
    w.Frame(71, 60);  // a step forward
    w.Frame(69, 60);  // two steps back at once
    w.Stop(70, 60);
    EXPECT_FALSE(w.Running());
    EXPECT_EQ(w.Frames(), 60);
    EXPECT_DOUBLE_EQ(w.Seconds(), 1.0);
    w.Frame(500, 60);  // stopped: what it counted stays
    EXPECT_EQ(w.Frames(), 60);
    w.Start(500, 60);  // a new start counts from nought
    EXPECT_EQ(w.Frames(), 0);
    EXPECT_EQ(w.Seconds(), 0);
}

TEST(Stopwatch, TimesEachFrameAtThePaceItWasShownAt) {
    TStopwatch w;
    w.Start(0, 60);
    w.Frame(30, 60);  // half a second at full speed
    w.Frame(45, 15);  // a second at a quarter of it
    w.Frame(46, 15);
    w.Stop(46, 15);
    EXPECT_EQ(w.Frames(), 46);
    EXPECT_DOUBLE_EQ(w.Seconds(), 0.5 + 16.0 / 15);
}

}  // namespace
}  // namespace volnaris
