/*
 * Checks that the fast renderer matches the reference bit for bit when sources switch on late,
 * emit short pulses or meet a wall. The table-driven test turns each row into a scene, adds its
 * wall, steps it to one chosen frame and compares once. The second test keeps one small scene and
 * compares it before every step, so errors that show only in passing frames are caught too. In
 * both, an empty string from compareWithReference means the two renderings agree.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FastSceneCheck.h"
#include "PhaseClock.h"
#include "SourceTable.h"

namespace volnaris::fast::testing {
namespace {

// The source is taken by value, so the result of MakeSource is altered as a copy and can be
// written inline in the tables. A start of nullopt can still go with a period count, as the pulse
// without a start does; periods stays 0 unless a pulse is wanted.
TSource Timed(TSource s, std::optional<std::int32_t> start, int periods = 0) {
    s.Start = start;
    s.Periods = periods;
    return s;
}

TWall Wall(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TWallEnd end) {
    return {TSegment{x1, y1, x2, y2}, end};
}

struct WaveCase {
    const char* name;
    int width;
    int height;
    std::vector<TSource> sources;
    std::optional<TWall> wall;
    int dampingPosition;
    std::int64_t frame;  ///< frames from the start phase
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WaveCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WaveCase& c, std::ostream* os) {
    *os << c.name;
}

// Must stay above kWaveScenes, which copies it while it is being initialised: within one source
// file such objects are built in order of definition.
const std::vector<TSource> kFiveOnFullField = {
    MakeSource(512, 256, 12, 10, 0), MakeSource(1536, 256, 16, 8, 90),
    MakeSource(1024, 512, 20, 10, 180), MakeSource(512, 768, 7, 6, 45),
    MakeSource(1536, 768, 30, 9, 360)};

// The rows without a wall vary start, pulse length and frame; the rest vary the wall's direction
// and end, and only WallWithSwitchedOnSources mixes both. Each row is picked to hit one situation:
// in BeforeAnyFrontLeaves the starts are 10 and 3 but the frame is 2, and in
// SourceBeyondTheWallAndOneOnIt the wall is row 50 with sources on rows 80, 10 and 50.
const WaveCase kWaveScenes[] = {
    {"TwoSwitchedOnAtDifferentFrames",
     200,
     150,
     {Timed(MakeSource(60, 75, 12, 10, 0), 0), Timed(MakeSource(140, 75, 12, 10, 0), 40)},
     std::nullopt,
     0,
     150},
    {"SwitchedOnBesideOneAlwaysOn",
     160,
     120,
     {MakeSource(20, 30, 12, 10, 0), Timed(MakeSource(140, 20, 7, 3, 45), -30),
      Timed(MakeSource(80, 60, 16, 10, 90), 5)},
     std::nullopt,
     10,
     77},
    {"FrontOnlyInSomeRows",
     300,
     200,
     {Timed(MakeSource(150, 10, 9, 10, 0), 0)},
     std::nullopt,
     0,
     61},
    {"BeforeAnyFrontLeaves",
     90,
     70,
     {Timed(MakeSource(10, 10, 12, 10, 0), 10), Timed(MakeSource(80, 60, 16, 10, 0), 3)},
     std::nullopt,
     0,
     2},
    {"FrontStillOutsideTheField",
     90,
     70,
     {Timed(MakeSource(-200, 35, 12, 10, 0), 0)},
     std::nullopt,
     0,
     100},
    {"PulseOfTwoPeriods",
     200,
     150,
     {Timed(MakeSource(100, 75, 12, 10, 0), 0, 2)},
     std::nullopt,
     0,
     130},
    {"PulseWithoutAStartDamped",
     200,
     150,
     {Timed(MakeSource(100, 75, 10, 10, 0), std::nullopt, 1), MakeSource(0, 0, 14, 4, 90)},
     std::nullopt,
     12,
     70},
    {"PulsePassedTheWholeField",
     64,
     48,
     {Timed(MakeSource(32, 24, 8, 10, 0), 0, 1)},
     std::nullopt,
     0,
     400},
    {"WallAlongARowFixed",
     160,
     120,
     {MakeSource(80, 40, 12, 10, 0), MakeSource(30, 90, 16, 6, 45)},
     Wall(0, 100, 159, 100, TWallEnd::Fixed),
     0,
     3},
    {"WallAlongAColumnFree",
     160,
     120,
     {MakeSource(40, 60, 12, 10, 0), MakeSource(20, 10, 7, 5, 180)},
     Wall(120, 0, 120, 5, TWallEnd::Free),
     0,
     0},
    {"WallOnADiagonalFixedDamped",
     150,
     150,
     {MakeSource(30, 100, 14, 10, 0), MakeSource(60, 140, 9, 8, 30)},
     Wall(0, 0, 10, 10, TWallEnd::Fixed),
     10,
     9},
    {"WallAtAnAngleRoundedImages",
     170,
     130,
     {MakeSource(40, 90, 12, 10, 0), MakeSource(100, 110, 20, 7, 270), MakeSource(10, 20, 5, 3, 0)},
     Wall(0, 30, 169, 80, TWallEnd::Fixed),
     0,
     5},
    {"WallAbsorbing",
     120,
     90,
     {MakeSource(60, 70, 12, 10, 0)},
     Wall(0, 40, 119, 20, TWallEnd::Absorbing),
     0,
     1},
    {"SourceBeyondTheWallAndOneOnIt",
     140,
     100,
     {MakeSource(70, 80, 12, 10, 0), MakeSource(70, 10, 16, 10, 0), MakeSource(30, 50, 9, 6, 0)},
     Wall(0, 50, 139, 50, TWallEnd::Free),
     4,
     2},
    {"WallOutsideTheField",
     100,
     80,
     {MakeSource(50, 40, 12, 10, 0)},
     Wall(-30, 0, -30, 79, TWallEnd::Fixed),
     0,
     0},
    {"WallWithSwitchedOnSources",
     180,
     120,
     {Timed(MakeSource(90, 50, 12, 10, 0), 0), Timed(MakeSource(40, 80, 12, 10, 0), 30, 3)},
     Wall(0, 110, 179, 110, TWallEnd::Fixed),
     0,
     160},
    {"FullFieldFiveSourcesAndAWall", 2048, 1024, kFiveOnFullField,
     Wall(0, 1000, 2047, 900, TWallEnd::Fixed), 0, 1},
    {"FullFieldFiveSourcesAndAWallDamped", 2048, 1024, kFiveOnFullField,
     Wall(1900, 0, 1900, 1023, TWallEnd::Free), 10, 0},
};

class FastWaveScene : public ::testing::TestWithParam<WaveCase> {};

TEST_P(FastWaveScene, EqualsTheReferenceBitForBit) {
    const WaveCase& c = GetParam();
    auto scene = makeScene(c.width, c.height, c.sources, c.dampingPosition);
    SetWall(*scene, c.wall);
    StepFrames(*scene, c.frame);
    EXPECT_EQ(compareWithReference(*scene), "");
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits alone.
INSTANTIATE_TEST_SUITE_P(Scenes, FastWaveScene, ::testing::ValuesIn(kWaveScenes),
                         [](const auto& scene) { return std::string(scene.param.name); });

// A front and a pulse's tail crossing the field frame by frame.
TEST(FastWaveFrames, FollowTheReferenceAsAPulseCrossesTheField) {
    auto scene = makeScene(70, 50, {Timed(MakeSource(35, 25, 6, 10, 0), 4, 1)}, 0);
    SetWall(*scene, Wall(0, 45, 69, 49, TWallEnd::Fixed));
    for (int frame = 0; frame < 90; ++frame) {
        // Comparing before advancing includes frame 0, and the start at frame 4 means the first
        // four comparisons see the source still off. EXPECT lets the loop go on, so a failure
        // shows every frame that differs.
        EXPECT_EQ(compareWithReference(*scene), "") << "frame " << frame;
        AdvancePhase(*scene);
    }
}

}  // namespace
}  // namespace volnaris::fast::testing
