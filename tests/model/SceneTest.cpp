/*
 * Checks the path from a TScene description to a running simulation, and the centring of a scene
 * in a field of another size. MakeSimulation builds a new state, while ApplyScene replaces the
 * contents of an existing one, restarts its phase and keeps its field size. CentredInField returns
 * a moved copy, so the tests can compare it with the scene it came from. Positions are limited to
 * 9999, and that limit shortens the shift for the whole scene.
 */
#include <gtest/gtest.h>

#include "Damping.h"
#include "PhaseClock.h"
#include "Scene.h"

namespace volnaris {
namespace {

TScene twoSources() {
    TScene scene;
    scene.Sources = {MakeSource(10, 20, 12, 10, 0), MakeSource(90, 40, 7, 3, 180)};
    scene.FieldWidth = 120;
    scene.FieldHeight = 80;
    return scene;
}

TEST(Scene, BecomesTheStateTheWindowLeavesAfterTheSameEdits) {
    TScene scene = twoSources();
    scene.DampingPosition = 7;
    scene.Frame = 5;
    const auto state = MakeSimulation(scene);
    EXPECT_EQ(state->FieldWidth, 120);
    EXPECT_EQ(state->FieldHeight, 80);
    ASSERT_EQ(state->SourceCount, 2);
    EXPECT_EQ(state->Sources[2].Phi, 180);
    EXPECT_EQ(state->SelIndex, 2) << "the last source, as the list selects it";
    EXPECT_EQ(state->Damping, DampingForPosition(7));

    // The expected phase is reached by stepping a second state frame by frame with the same
    // sources and damping. The comparison is exact, so the scene's five frames must add up with
    // the same rounding.
    TSimulationState byHand;
    byHand.Damping = state->Damping;
    byHand.Sources = state->Sources;
    byHand.SourceCount = 2;
    for (int i = 0; i < 5; ++i) {
        AdvancePhase(byHand);
    }
    EXPECT_EQ(state->Phase, byHand.Phase);
    // Without damping the two amplitudes, 10 and 3, would count 655 * 13 = 8515; a count made
    // before the damping was set would not be lower.
    EXPECT_LT(state->MaxAmplitude, 655 * 13) << "recounted for the damping";
    // This pixel is far outside the 120 x 80 field, yet it must hold the value 128.
    EXPECT_EQ(state->FieldImage.pixel(2047, 1023), 128);
}

TEST(Scene, ReplacesWhatWasThereAndStepsBackForNegativeFrames) {
    TScene scene = twoSources();
    scene.Selected = 1;
    scene.Frame = -3;
    auto state = MakeSimulation(scene);

    TScene other;
    other.Sources = {MakeSource(0, 0, 4, 1, 0)};
    // Stepping first leaves a phase far from the start, so the check below fails if ApplyScene
    // merely keeps the old phase.
    StepFrames(*state, 100);
    ApplyScene(*state, other);
    EXPECT_EQ(state->SourceCount, 1);
    EXPECT_EQ(state->Sources[2].Amp, 0) << "the old second slot is cleared";
    EXPECT_EQ(state->SelIndex, 1);
    EXPECT_EQ(state->MaxAmplitude, 655);
    EXPECT_EQ(state->Phase, PhaseStart) << "the phase starts again";
    EXPECT_EQ(state->FieldWidth, 120) << "the field keeps its size";

    ApplyScene(*state, scene);
    EXPECT_EQ(state->SelIndex, 1);
    // Each frame back adds Pi to the phase. The sum is written as three additions because the
    // comparison is exact and 3 * Pi may round differently.
    EXPECT_EQ(state->Phase, PhaseStart + Pi + Pi + Pi);
    ApplyScene(*state, TScene{});
    EXPECT_EQ(state->SelIndex, -1) << "no sources, no selection";
}

TEST(Scene, OpensCentredInALargerFieldAndInPlaceInASmallerOne) {
    // Each axis shifts by half the extra size, rounded down, and by nothing when the field is
    // smaller. A width of 1001 gives (1001 - 334) / 2 = 333, and 335 gives 0. The axes are
    // independent: 800 x 200 moves the sources 233 across and not at all down.
    struct Case {
        int width, height;  // the field opened into
        int dx, dy;         // the shift every source takes
    };
    // The scene's field is 334 x 256.
    for (const Case& c : {Case{334, 256, 0, 0}, Case{1000, 700, 333, 222},
                          Case{1001, 701, 333, 222}, Case{335, 257, 0, 0}, Case{336, 258, 1, 1},
                          Case{200, 100, 0, 0}, Case{800, 200, 233, 0}, Case{300, 600, 0, 172}}) {
        TScene scene;
        scene.Title = "t";
        // The second source lies outside the scene's field. It takes the same shift as the first,
        // so centring goes by the field sizes and not by where the sources are.
        scene.Sources = {MakeSource(10, 20, 9, 7, 45), MakeSource(-40, 300, 12, 3, 0)};
        scene.Selected = 1;
        const TScene centred = CentredInField(scene, c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(centred.Sources[0], MakeSource(10 + c.dx, 20 + c.dy, 9, 7, 45));
        EXPECT_EQ(centred.Sources[1], MakeSource(-40 + c.dx, 300 + c.dy, 12, 3, 0));
        EXPECT_EQ(centred.FieldWidth, c.width);
        EXPECT_EQ(centred.FieldHeight, c.height);
        // Putting the sources and the field size back and comparing whole scenes catches a change
        // to any other member that the comparison covers, such as the title or the selection.
        TScene rest = centred;
        rest.Sources = scene.Sources;
        rest.FieldWidth = scene.FieldWidth;
        rest.FieldHeight = scene.FieldHeight;
        EXPECT_EQ(rest, scene);  // nothing else changes
    }
}

TEST(Scene, CentringMovesTheScreenLineAndTheRulerWithTheSources) {
    TScene scene;
    scene.Sources = {MakeSource(10, 20, 9, 7, 45)};
    scene.ScreenLine = TSegment{0, 210, 333, 210};
    scene.Ruler = TSegment{-40, 5, 60, 100};
    const TScene centred = CentredInField(scene, 1000, 700);  // 333, 222 further
    EXPECT_EQ(centred.Sources[0], MakeSource(343, 242, 9, 7, 45));
    EXPECT_EQ(centred.ScreenLine, (TSegment{333, 432, 666, 432}));
    EXPECT_EQ(centred.Ruler, (TSegment{293, 227, 393, 322}));
    const TScene smaller = CentredInField(scene, 100, 100);
    EXPECT_EQ(smaller.ScreenLine, scene.ScreenLine) << "a smaller field keeps the coordinates";
    EXPECT_EQ(smaller.Ruler, scene.Ruler);
}

TEST(Scene, CentringKeepsTheSegmentsWithinTheCoordinatesRange) {
    TScene scene;
    scene.Sources = {MakeSource(0, 0, 9, 7, 45)};
    scene.Ruler = TSegment{0, 0, 9995, 9000};
    const TScene centred = CentredInField(scene, 2048, 1024);
    // The full shift would be 857 across and 384 down. The ruler's end at 9995 leaves room for
    // only 4 across, while 9000 + 384 still fits, so each axis is limited by itself.
    EXPECT_EQ(centred.Ruler, (TSegment{4, 384, 9999, 9384}));
    EXPECT_EQ(centred.Sources[0].X, 4) << "the sources move as far as the segment can";
}

TEST(Scene, CentringKeepsTheSourcesWithinTheCoordinatesRange) {
    TScene scene;
    scene.Sources = {MakeSource(9990, 9000, 9, 7, 45), MakeSource(0, 0, 9, 7, 45)};
    const TScene centred = CentredInField(scene, 2048, 1024);
    EXPECT_EQ(centred.Sources[0].X, 9999);
    // The first source can move only from 9990 to 9999, so the second moves 9 as well and the
    // distance between them is kept.
    EXPECT_EQ(centred.Sources[1].X, 9);
    EXPECT_EQ(centred.Sources[0].Y, 9000 + (1024 - 256) / 2);
}

}  // namespace
}  // namespace volnaris
