/*
 * Checks that the fast renderer gives the same result as the reference, over fixed scenes, a range
 * of wavelengths, long phase runs, random scenes and distances that round awkwardly. Scenes come
 * from makeScene, are moved in time by the phase clock functions, and go to compareWithReference,
 * where an empty string means agreement. That comparison renders copies, so a scene can be
 * advanced further and compared again. The tests that need stored pixel values call RenderField
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "FastSceneCheck.h"
#include "FieldMath.h"
#include "FieldRenderer.h"
#include "PhaseClock.h"

namespace volnaris::fast::testing {
namespace {

// One row of kScenes, filled by position, so the order of the fields matters. framesAdvanced is
// the number of AdvancePhase calls made before the comparison; 0 compares the scene as it was
// built.
struct SceneCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    int width;
    int height;
    std::vector<TSource> sources;
    int dampingPosition;
    int framesAdvanced;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

// All five lie within a 160 × 120 field. Smaller fields reuse the list with some or all of them
// outside: in the 1 × 1 scene none is on the field.
const std::vector<TSource> kFiveInside = {
    MakeSource(20, 30, 12, 10, 0), MakeSource(140, 20, 7, 3, 45), MakeSource(80, 60, 16, 10, 90),
    MakeSource(30, 100, 25, 6, 180), MakeSource(150, 110, 4, 8, 270)};

// Four sources sit beyond the corners and one far to the right, at row 48, the middle of the
// 96-row scenes below.
const std::vector<TSource> kFiveFarOutside = {
    MakeSource(-9999, -9999, 12, 10, 0), MakeSource(9999, -9999, 16, 10, 90),
    MakeSource(-9999, 9999, 5, 7, 180), MakeSource(9999, 9999, 30, 10, 360),
    MakeSource(9999, 48, 9, 4, 31)};

// The scenes of the README's speed table, on the full field.
const std::vector<TSource> kReadmeInside = {
    MakeSource(512, 256, 12, 10, 0), MakeSource(1536, 256, 16, 8, 90),
    MakeSource(1024, 512, 20, 10, 180), MakeSource(512, 768, 7, 6, 45),
    MakeSource(1536, 768, 30, 9, 360)};
// The same wavelengths, amplitudes and phases as kReadmeInside, in the same order; only the
// positions differ.
const std::vector<TSource> kReadmeFar = {
    MakeSource(-9999, -9999, 12, 10, 0), MakeSource(9999, -9999, 16, 8, 90),
    MakeSource(-9999, 9999, 20, 10, 180), MakeSource(9999, 9999, 7, 6, 45),
    MakeSource(9990, -9000, 30, 9, 360)};

// The edge cases depend on exact sizes. A 97 × 61 field ends at pixel (96, 60), so the source at
// (96, 60) is on the last pixel, while those at x = 97 and x = -1 are one step outside. Changing a
// width or height means moving such sources too.
const SceneCase kScenes[] = {
    {"InsideUndamped", 160, 120, kFiveInside, 0, 0},
    {"InsideDamping10", 160, 120, kFiveInside, 10, 3},
    {"InsideDamping20", 160, 120, kFiveInside, 20, 7},
    {"OnTheEdges",
     97,
     61,
     {MakeSource(0, 0, 10, 10, 0), MakeSource(96, 60, 11, 9, 30), MakeSource(97, 30, 8, 5, 200),
      MakeSource(-1, 0, 6, 10, 360), MakeSource(48, 60, 16, 2, 0)},
     0,
     1},
    {"OnTheEdgesDamped",
     97,
     61,
     {MakeSource(0, 60, 14, 10, 0), MakeSource(96, 0, 22, 9, 330), MakeSource(48, -1, 4, 10, 90)},
     15,
     0},
    {"FarOutsideUndamped", 128, 96, kFiveFarOutside, 0, 0},
    {"FarOutsideDamping10", 128, 96, kFiveFarOutside, 10, 2},
    {"InsideAndFarOutside",
     150,
     90,
     {MakeSource(75, 45, 13, 10, 0), MakeSource(-9999, 0, 16, 10, 0),
      MakeSource(0, 9999, 27, 3, 120), MakeSource(149, 0, 18, 7, 359)},
     5,
     4},
    {"PhaseShifts0And360",
     120,
     80,
     {MakeSource(30, 40, 12, 10, 0), MakeSource(90, 40, 12, 10, 360),
      MakeSource(60, 10, 12, 10, 180), MakeSource(60, 70, 12, 10, 90)},
     0,
     0},
    {"Wavelength16AtStart",
     101,
     77,
     {MakeSource(50, 38, 16, 10, 0), MakeSource(10, 10, 16, 10, 360),
      MakeSource(90, 70, 12, 10, 0)},
     0,
     0},
    {"Wavelength16Damped",
     101,
     77,
     {MakeSource(50, 38, 16, 10, 0), MakeSource(-40, 90, 16, 7, 45)},
     10,
     5},
    {"OnePixel", 1, 1, kFiveInside, 0, 0},
    {"OnePixelOnItsSource", 1, 1, {MakeSource(0, 0, 16, 10, 0)}, 0, 0},
    {"OnePixelFarOutside", 1, 1, kFiveFarOutside, 20, 9},
    {"OneColumn", 1, 257, kFiveInside, 10, 1},
    {"OneRow", 333, 1, kFiveInside, 0, 2},
    {"OddSmall", 17, 13, kFiveInside, 3, 0},
    {"OddWide", 2047, 3, {MakeSource(1000, 1, 9, 10, 0), MakeSource(2047, 2, 30, 10, 77)}, 0, 1},
    {"WorkedExampleCross",
     300,
     300,
     {MakeSource(70, 150, 20, 10, 0), MakeSource(230, 150, 20, 10, 0),
      MakeSource(150, 70, 20, 10, 0), MakeSource(150, 230, 20, 10, 0)},
     10,
     20},
    {"FullFieldInside", 2048, 1024, kReadmeInside, 0, 0},
    {"FullFieldInsideDamping10", 2048, 1024, kReadmeInside, 10, 1},
    // Decays carried along whole rows with the longer series, and started afresh on the way.
    {"FullWidthDamping14",
     2048,
     24,
     {MakeSource(0, 3, 12, 10, 0), MakeSource(1500, 20, 9, 7, 200),
      MakeSource(-300, 12, 25, 5, 90)},
     14,
     2},
    {"FullFieldReadmeFarOutside", 2048, 1024, kReadmeFar, 0, 2},
    {"FullFieldFarOutside", 2048, 1024, kFiveFarOutside, 0, 1},
    // Every wave damped to almost nothing: sums next to mid-gray across the whole field.
    {"FullFieldFarOutsideDamping8", 2048, 1024, kReadmeFar, 8, 0},
    {"ReadmeFarOutsideDamping10", 300, 200, kReadmeFar, 10, 3},
    {"ReadmeFarOutsideDamping20", 300, 200, kReadmeFar, 20, 5},
    {"FullFieldCornerSourceDamping20", 2048, 1024, {MakeSource(0, 0, 12, 10, 0)}, 20, 0},
    {"CornerSourcesDamping20",
     257,
     131,
     {MakeSource(0, 0, 12, 10, 0), MakeSource(256, 130, 7, 4, 90), MakeSource(-1, 131, 29, 1, 300)},
     20,
     11},
    {"SourceFarLeftDamping20", 334, 256, {MakeSource(-1000, 128, 12, 10, 0)}, 20, 0},
    {"SourceFarLeftDamping20LaterFrame", 334, 256, {MakeSource(-1000, 128, 23, 7, 45)}, 20, 17},
};

class FastScene : public ::testing::TestWithParam<SceneCase> {};

// The phase is advanced before anything is rendered, so only the final frame of each case is
// compared, not the frames on the way.
TEST_P(FastScene, EqualsTheReferenceBitForBit) {
    const SceneCase& c = GetParam();
    auto scene = makeScene(c.width, c.height, c.sources, c.dampingPosition);
    for (int i = 0; i < c.framesAdvanced; ++i) {
        AdvancePhase(*scene);
    }
    EXPECT_EQ(compareWithReference(*scene), "");
}

// The lambda names each instance after its row, so a failing scene can be picked out with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Scenes, FastScene, ::testing::ValuesIn(kScenes),
                         [](const auto& scene) { return std::string(scene.param.name); });

// Every wavelength, as the sole wave at the centre and mixed with others inside and outside.
class FastWavelength : public ::testing::TestWithParam<int> {};

// Other settings are derived from the wavelength to vary them without a table. For 12, the second
// source's phase is 156, the fourth source's wavelength is 22, the damping position is 10 and two
// frames are advanced. For 30 they are 29, 4, 10 and none. Taking 34 - len maps 4..30 onto 30..4,
// so the mixed-in wave stays within the same range.
TEST_P(FastWavelength, EqualsTheReferenceBitForBit) {
    const int len = GetParam();
    auto scene =
        makeScene(64, 48,
                  {MakeSource(32, 24, len, 10, 0), MakeSource(3, 45, len, 6, (len * 13) % 361),
                   MakeSource(-9999, 9999, len, 9, 360), MakeSource(70, -5, 34 - len, 4, 180)},
                  len % 3 == 0 ? 10 : 0);
    for (int i = 0; i < len % 5; ++i) {
        AdvancePhase(*scene);
    }
    EXPECT_EQ(compareWithReference(*scene), "");

    // A 41 × 29 field has its exact middle at (20, 14). The damping position is left at its
    // default of 0.
    auto alone = makeScene(41, 29, {MakeSource(20, 14, len, 10, 0)});
    EXPECT_EQ(compareWithReference(*alone), "");
}

// Range leaves out its end, so this runs 4 to 30, 27 values.
INSTANTIATE_TEST_SUITE_P(EveryWavelength, FastWavelength, ::testing::Range(4, 31));

// The steps build on one another in a single scene, and each call is followed by a comparison: 6 +
// 3 + 12 = 21 in all. An error that shows only after a change of direction is therefore pinned to
// the call that brought it out.
TEST(FastFrames, FollowTheReferenceForwardAndBack) {
    auto scene = makeScene(90, 70,
                           {MakeSource(10, 10, 12, 10, 0), MakeSource(80, 60, 16, 10, 360),
                            MakeSource(45, -200, 5, 7, 90), MakeSource(9999, -9999, 29, 10, 10)},
                           10);
    struct Step {
        const char* name;
        void (*apply)(TSimulationState&);
        int times;
    };
    const Step steps[] = {{"AdvancePhase", AdvancePhase, 6},
                          {"StepPhaseForward", StepPhaseForward, 3},
                          {"StepPhaseBack", StepPhaseBack, 12}};
    for (const Step& step : steps) {
        for (int i = 0; i < step.times; ++i) {
            step.apply(*scene);
            // The count in the message starts at 1, so "StepPhaseBack #1" is the first step back.
            EXPECT_EQ(compareWithReference(*scene), "") << step.name << " #" << i + 1;
        }
    }
}

TEST(FastFrames, FollowTheReferenceFarFromTheStartPhase) {
    auto scene =
        makeScene(80, 60, {MakeSource(40, 30, 12, 10, 0), MakeSource(0, 59, 19, 8, 200)}, 0);
    // Thousands of frames back and forth from the start: Phase keeps its binade.
    for (int i = 0; i < 5000; ++i) {
        StepPhaseBack(*scene);
    }
    EXPECT_EQ(compareWithReference(*scene), "");
    // These calls start from where the 5000 steps back left the phase, so the second comparison
    // comes after 17000 calls in total.
    for (int i = 0; i < 12000; ++i) {
        AdvancePhase(*scene);
    }
    EXPECT_EQ(compareWithReference(*scene), "");
}

// With no sources, the comparison is told to accept a frame handed whole to the reference.
// RenderField then runs on a copy, which keeps the untouched original at hand for the grid check.
TEST(FastEmptyTable, FillsTheWholePictureWithGrayAndLeavesTheGridAlone) {
    auto scene = makeScene(120, 80, {});
    EXPECT_EQ(compareWithReference(*scene, false), "");
    auto fast = std::make_unique<TSimulationState>(*scene);
    RenderField(*fast);
    // The loops cover the whole picture, not just the 120 × 80 field, so gray is expected outside
    // the field as well. ASSERT stops at the first wrong pixel instead of reporting up to two
    // million.
    for (int y = 0; y < MaxFieldHeight; ++y) {
        for (int x = 0; x < MaxFieldWidth; ++x) {
            ASSERT_EQ(fast->FieldImage.pixel(x, y), 128) << x << ", " << y;
        }
    }
    // makeScene's pattern puts 5 * 31 - 5 * 17 = 70 in this cell, and it must still be there.
    EXPECT_EQ(fast->AmpGrid(5, 5), scene->AmpGrid(5, 5));
}

TEST(FastRenderField, IsWhatRenderFieldRuns) {
    // The worked example through the public entry point: 260 computed, 4 stored; 20 frames on
    // −5 computed, 251 stored.
    auto scene = makeScene(300, 300,
                           {MakeSource(70, 150, 20, 10, 0), MakeSource(230, 150, 20, 10, 0),
                            MakeSource(150, 70, 20, 10, 0), MakeSource(150, 230, 20, 10, 0)},
                           10);
    // The pixel values below were worked out for this maximum, so the test stops here if it
    // differs.
    ASSERT_EQ(scene->MaxAmplitude, 17858);
    RenderField(*scene);
    // A pixel is one byte and the computed value wraps: 260 - 256 = 4. Below, -5 + 256 = 251. A
    // renderer that clamped would give 255 and 0.
    EXPECT_EQ(scene->FieldImage.pixel(150, 150), 4);
    for (int i = 0; i < 20; ++i) {
        AdvancePhase(*scene);
    }
    RenderField(*scene);
    EXPECT_EQ(scene->FieldImage.pixel(150, 150), 251);
}

TEST(FastRandomScenes, EqualTheReferenceBitForBit) {
    // The fixed seed makes a given build draw the same scenes on every run, so the scene number in
    // a failure message is enough to find it again. Adding or reordering draws changes all the
    // scenes that follow.
    std::mt19937 random(20261216);
    // Both ends are included.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int n = 0; n < 60; ++n) {
        const int width = pick(1, 150);
        const int height = pick(1, 110);
        std::vector<TSource> sources;
        const int count = pick(1, 5);
        for (int k = 0; k < count; ++k) {
            // About one source in four may land anywhere within ±9999. The others stay on the
            // field or at most 12 beyond its limits, so a width of 150 gives x from -12 to 162.
            const bool far = pick(0, 3) == 0;
            sources.push_back(MakeSource(far ? pick(-9999, 9999) : pick(-12, width + 12),
                                         far ? pick(-9999, 9999) : pick(-12, height + 12),
                                         pick(4, 30), pick(1, 10), pick(0, 360)));
        }
        auto scene = makeScene(width, height, sources, pick(0, 20));
        // The sign picks the direction: 7 runs the first loop seven times, -7 the second, and 0
        // neither.
        const int frames = pick(-30, 60);
        for (int i = 0; i < frames; ++i) {
            AdvancePhase(*scene);
        }
        for (int i = 0; i > frames; --i) {
            StepPhaseBack(*scene);
        }
        ASSERT_EQ(compareWithReference(*scene), "") << "random scene " << n;
    }
}

TEST(FastDistance, PixelsWhoseExtendedRootRoundsDifferentlyMatchTheReference) {
    // Find a row distance dy for which some column x in 0..2047 has a square root whose
    // extended value, stored as a double, differs from the double square root.
    int rowDistance = -1;
    // Counts one row at a time. The outer condition is tested only after a full row, so on success
    // rowDistance is the row that gave the three hits. If no row does, the last row's count is
    // left here and the assertion below fails.
    int hits = 0;
    for (int dy = 1; dy < 9999 && hits < 3; ++dy) {
        hits = 0;
        for (int x = 0; x < MaxFieldWidth; ++x) {
            // The largest sum, 2047² + 9998² = 104150213, fits in 32 bits.
            const std::int32_t d2 = x * x + dy * dy;
            // The extended root is rounded twice, first to extended and then to double, which can
            // land on a neighbour of the root rounded once.
            if (static_cast<double>(extendedDistance(d2)) != std::sqrt(static_cast<double>(d2))) {
                ++hits;
            }
        }
        rowDistance = dy;
    }
    ASSERT_GE(hits, 3) << "no row with such distances found";
    // The source is at column 0, rowDistance above the only row, so pixel x has the squared
    // distance x² + rowDistance² that the search tried.
    auto scene = makeScene(MaxFieldWidth, 1, {MakeSource(0, -rowDistance, 13, 10, 0)});
    EXPECT_EQ(compareWithReference(*scene), "");
}

}  // namespace
}  // namespace volnaris::fast::testing
