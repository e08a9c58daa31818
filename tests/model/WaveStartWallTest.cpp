#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ExtendedArithmetic.h"
#include "FieldMath.h"
#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "Scene.h"
#include "SourceTable.h"
#include "Waves.h"

namespace volnaris {
namespace {

TSource Timed(TSource s, std::optional<std::int32_t> start, int periods = 0) {
    s.Start = start;
    s.Periods = periods;
    return s;
}

std::unique_ptr<TSimulationState> StateOf(const std::vector<TSource>& sources,
                                          std::optional<TWall> wall, std::int64_t frame,
                                          int damping = 0) {
    TScene scene;
    scene.Sources = sources;
    scene.Wall = wall;
    scene.Frame = frame;
    scene.DampingPosition = damping;
    scene.FieldWidth = 120;
    scene.FieldHeight = 100;
    return MakeSimulation(scene);
}

/** One wave at a distance as the sum takes it: its displacement, negated for an inverted one. */
double WaveAt(const TSource& s, std::int64_t squared, const TSimulationState& state,
              bool inverted) {
    const double r = static_cast<double>(ExtSqrt(static_cast<long double>(squared)));
    const double v = sourceDisplacement(s, r, state.Phase, state.Damping);
    return inverted ? -v : v;
}

TEST(MirrorPoint, IsExactAlongRowsColumnsAndDiagonals) {
    struct Case {
        TSegment line;
        std::int32_t x, y, ix, iy;
    };
    const Case cases[] = {
        {{0, 100, 5, 100}, 30, 40, 30, 160},   // a row
        {{7, 0, 7, -9}, 2, 13, 12, 13},        // a column, ends in either order
        {{0, 0, 10, 10}, 30, 100, 100, 30},    // the main diagonal
        {{0, 50, 50, 0}, 10, 10, 40, 40},      // the other diagonal
        {{0, 100, 5, 100}, 30, 100, 30, 100},  // a point on the line is its own image
        {{0, 0, 2, 1}, 5, 0, 3, 4},            // 2:1, exact by chance: (3, 4)
        {{0, 0, 3, 1}, 1, 0, 1, 1},            // (0.8, 0.6) rounded
        {{0, 0, 3, 1}, 0, 1, 1, -1},           // (0.6, −0.8) rounded
    };
    for (const Case& c : cases) {
        const TImagePoint image = MirrorPoint(c.line, c.x, c.y);
        EXPECT_EQ(image.X, c.ix) << c.x << "," << c.y;
        EXPECT_EQ(image.Y, c.iy) << c.x << "," << c.y;
    }
}

TEST(WavesOf, JoinsEachSourceOnTheMediumSideByItsImage) {
    const std::vector<TSource> sources = {MakeSource(10, 20, 12, 10, 0),
                                          MakeSource(50, -30, 16, 5, 90),
                                          MakeSource(70, 0, 8, 3, 180)};
    auto free = StateOf(sources, TWall{{0, 0, 100, 0}, TWallEnd::Free}, 0);
    const TWaves waves = WavesOf(*free);
    // The first source sets the medium's side; the second lies beyond, the third on the line.
    ASSERT_EQ(waves.Count, 4);
    EXPECT_EQ(waves.Items[0].Slot, 1);
    EXPECT_EQ(waves.Items[1].Slot, 3);
    EXPECT_TRUE(waves.Items[2].Image);
    EXPECT_FALSE(waves.Items[2].Inverted);
    EXPECT_EQ(waves.Items[2].Source.X, 10);
    EXPECT_EQ(waves.Items[2].Source.Y, -20);
    EXPECT_EQ(waves.Items[2].Source.Len, 12);
    EXPECT_EQ(waves.Items[3].Slot, 3);

    // A fixed end holds the line: the source on it is the wall's, and sends nothing.
    auto fixed = StateOf(sources, TWall{{0, 0, 100, 0}, TWallEnd::Fixed}, 0);
    ASSERT_EQ(WavesOf(*fixed).Count, 2);
    EXPECT_EQ(WavesOf(*fixed).Items[1].Slot, 1);
    EXPECT_TRUE(WavesOf(*fixed).Items[1].Inverted);
    auto absorbing = StateOf(sources, TWall{{0, 0, 100, 0}, TWallEnd::Absorbing}, 0);
    EXPECT_EQ(WavesOf(*absorbing).Count, 2);
    // A wall whose ends coincide is no line and stops nothing.
    auto point = StateOf(sources, TWall{{5, 5, 5, 5}, TWallEnd::Fixed}, 0);
    EXPECT_EQ(WavesOf(*point).Count, 3);
}

TEST(WallSum, IsTheSourcePlusItsImageDampedAlongTheReflectedPath) {
    const TSource s = MakeSource(30, 20, 12, 10, 45);
    for (const TWallEnd end : {TWallEnd::Fixed, TWallEnd::Free}) {
        auto state = StateOf({s}, TWall{{0, 80, 1, 80}, end}, 7, 10);
        const TSource image = WavesOf(*state).Items[1].Source;
        ASSERT_EQ(image.Y, 140);
        // (40, 50): 10² + 30² from the source, 10² + 90² from its image below the wall.
        const double expected = accumulate(accumulate(0, WaveAt(s, 1000, *state, false)),
                                           WaveAt(image, 8200, *state, end == TWallEnd::Fixed));
        EXPECT_EQ(pixelSum(*state, 40, 50), expected);
        EXPECT_NE(pixelSum(*state, 40, 50), accumulate(0, WaveAt(s, 1000, *state, false)));
        // A fixed end holds the line itself at rest; at a free end the wave doubles there.
        const double alone = WaveAt(s, 10 * 10 + 60 * 60, *state, false);
        EXPECT_EQ(pixelSum(*state, 40, 80), end == TWallEnd::Fixed ? 0.0 : 2 * alone);
        // Beyond it the medium rests.
        EXPECT_EQ(pixelSum(*state, 40, 81), 0.0);
        EXPECT_EQ(pixelSum(*state, 0, 99), 0.0);
    }
}

TEST(WallRender, LeavesTheFieldBeyondTheWallMidGray) {
    auto state =
        StateOf({MakeSource(60, 30, 12, 10, 0)}, TWall{{0, 60, 119, 60}, TWallEnd::Fixed}, 3);
    RenderFieldReference(*state);
    int moving = 0;
    for (int y = 0; y < state->FieldHeight; ++y) {
        for (int x = 0; x < state->FieldWidth; ++x) {
            if (y > 60) {
                ASSERT_EQ(state->FieldImage.pixel(x, y), 128) << x << "," << y;
                ASSERT_EQ(state->AmpGrid(x, y), 0) << x << "," << y;
            } else if (state->AmpGrid(x, y) != 0) {
                ++moving;
            }
        }
    }
    EXPECT_GT(moving, 120 * 50);
}

TEST(WallAmplitude, CountsTheImagesTowardTheLargestDisplacement) {
    const TSource s = MakeSource(60, 50, 12, 10, 0);
    auto open = StateOf({s}, std::nullopt, 0);
    auto walled = StateOf({s}, TWall{{0, 52, 1, 52}, TWallEnd::Free}, 0);
    EXPECT_EQ(open->MaxAmplitude, 6550);
    // The image 4 pixels off adds its undamped amplitude too.
    EXPECT_EQ(walled->MaxAmplitude, 13100);
}

TEST(Sounding, FollowsTheFrontAndThePulseAtHalfAPixelAFrame) {
    struct Case {
        std::optional<std::int32_t> start;
        int periods;
        std::int64_t squared;
        std::int64_t elapsed;
        bool sounds;
    };
    const Case cases[] = {
        {std::nullopt, 0, 1000000, -50, true},  // always on
        {10, 0, 0, 9, false},                   // before it is switched on
        {10, 0, 0, 10, true},                   // its own pixel, at once
        {10, 0, 25, 20, true},                  // r = 5, the front exactly there
        {10, 0, 26, 20, false},                 // just beyond it
        {-10, 0, 25, 0, true},                  // switched on before frame 0
        {0, 2, 100, 20, true},                  // a pulse of 2 periods of λ 12: 48 frames long
        {0, 2, 100, 67, true},                  // tail at (67 − 48) / 2 = 9.5 < 10
        {0, 2, 100, 68, false},                 // tail at 10: passed
        {0, 2, 101, 68, true},                  // just beyond the tail
        {std::nullopt, 1, 0, 23, true},         // a pulse without a start leaves at frame 0
        {std::nullopt, 1, 0, 24, false},
        {0, 0, 4, 4000000000000, true},  // frames far past any field
        {0, 1, 4, 4000000000000, false},
    };
    for (const Case& c : cases) {
        const TSource s = Timed(MakeSource(0, 0, 12, 10, 0), c.start, c.periods);
        EXPECT_EQ(Sounding(s, c.squared, c.elapsed), c.sounds)
            << c.squared << " at frame " << c.elapsed;
    }
}

TEST(SwitchedOnSource, AddsExactlyItsWaveWhereItsFrontHasArrived) {
    const TSource always = MakeSource(40, 50, 12, 10, 30);
    const TSource later = Timed(MakeSource(40, 50, 12, 10, 30), 20);
    for (const std::int64_t frame : {19, 20, 60, 61}) {
        auto reference = StateOf({always}, std::nullopt, frame, 5);
        auto state = StateOf({later}, std::nullopt, frame, 5);
        ASSERT_EQ(FrameNumber(state->Phase), frame);
        for (int x = 40; x < 120; ++x) {
            const std::int64_t run = frame - 20;
            const bool reached = run >= 0 && 4 * (x - 40) * (x - 40) <= run * run;
            EXPECT_EQ(pixelSum(*state, x, 50), reached ? pixelSum(*reference, x, 50) : 0.0)
                << "x " << x << " frame " << frame;
        }
    }
}

}  // namespace
}  // namespace volnaris
