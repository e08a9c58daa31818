/*
 * Checks MeasureRuler on segments whose results can be worked out by hand: length in pixels and in
 * waves, a tick at each whole wavelength from the first end, and the angles to both axes. Tables
 * of segments cover both drawing directions, lengths that are not whole waves, a single point and
 * a zero wavelength.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "measure/Ruler.h"

namespace volnaris {
namespace {

TEST(Ruler, MeasuresAThreeFourFiveSegmentWithATickEveryWavelength) {
    const TRulerMeasure m = MeasureRuler({0, 0, 30, 40}, 10);
    EXPECT_DOUBLE_EQ(m.LengthPixels, 50);
    EXPECT_DOUBLE_EQ(m.LengthWaves, 5);
    // Five waves need six ticks, as the start counts as tick 0. ASSERT stops the test here because
    // the loop below indexes up to 5.
    ASSERT_EQ(m.Ticks.size(), 6u);
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(m.Ticks[k].Waves, k);
        // One wavelength of 10 px along the direction (0.6, 0.8) advances 6 across and 8 down, so
        // tick 3 lies at (18, 24).
        EXPECT_NEAR(m.Ticks[k].Point.X, 6 * k, 1e-12);
        EXPECT_NEAR(m.Ticks[k].Point.Y, 8 * k, 1e-12);
    }
}

TEST(Ruler, TicksStopAtTheLastWholeWavelengthInEitherDirection) {
    struct Case {
        TSegment segment;
        double wavelength;
        double pixels;
        std::size_t ticks;
    };
    // The tick count is the whole part of the waves plus one: 33 / 12 = 2.75 gives ticks 0, 1 and
    // 2. A single point still has its tick 0, while wavelength 0 gives no ticks at all.
    const Case cases[] = {
        {{100, 80, 70, 40}, 12, 50, 5},  // 4.17 waves
        {{0, 0, 33, 0}, 12, 33, 3},      // 2.75 waves: the third is not whole
        {{5, 5, 5, -7}, 4, 12, 4},       // exactly 3
        {{0, 0, 3, 3}, 30, std::sqrt(18.0), 1},
        {{9, 9, 9, 9}, 12, 0, 1},
        {{0, 0, 30, 40}, 0, 50, 0},  // no selected source
    };
    for (const Case& c : cases) {
        const TRulerMeasure m = MeasureRuler(c.segment, c.wavelength);
        EXPECT_DOUBLE_EQ(m.LengthPixels, c.pixels);
        EXPECT_DOUBLE_EQ(m.LengthWaves, c.wavelength > 0 ? c.pixels / c.wavelength : 0);
        ASSERT_EQ(m.Ticks.size(), c.ticks) << c.pixels;
        if (!m.Ticks.empty()) {
            // The distance is taken from the segment's first end, so ticks counted from the other
            // end would fail for lengths that are not whole waves.
            const TRulerTick& last = m.Ticks.back();
            const double along =
                std::hypot(last.Point.X - c.segment.X1, last.Point.Y - c.segment.Y1);
            EXPECT_NEAR(along, last.Waves * c.wavelength, 1e-9);
        }
    }
}

TEST(Ruler, GivesItsAngleFromBothAxesWhicheverWayItIsDrawn) {
    struct Case {
        TSegment segment;
        double fromVertical;
        double sinFromVertical;
    };
    // Angles stay within 0 to 90 degrees and ignore the drawing direction. From (10, 50) to (50,
    // 20) the ruler covers 40 across and 30 up, length 50, so the sine from the vertical is 40 /
    // 50 = 0.8.
    const Case cases[] = {
        {{0, 0, 30, 40}, 36.869897645844021, 0.6},
        {{30, 40, 0, 0}, 36.869897645844021, 0.6},  // the same line drawn back
        {{10, 50, 50, 20}, 53.130102354155979, 0.8},
        {{5, 5, 5, -7}, 0, 0},   // upright
        {{0, 9, 33, 9}, 90, 1},  // level
        {{0, 0, -1, 1}, 45, std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        const TRulerMeasure m = MeasureRuler(c.segment, 12);
        EXPECT_TRUE(m.HasAngle);
        EXPECT_NEAR(m.DegreesFromVertical, c.fromVertical, 1e-12) << c.segment.X2;
        EXPECT_NEAR(m.DegreesFromHorizontal, 90 - c.fromVertical, 1e-12) << c.segment.X2;
        EXPECT_NEAR(m.SinFromVertical, c.sinFromVertical, 1e-15) << c.segment.X2;
    }
    // A single point has no direction, so HasAngle must be false.
    EXPECT_FALSE(MeasureRuler({9, 9, 9, 9}, 12).HasAngle);
}

}  // namespace
}  // namespace volnaris
