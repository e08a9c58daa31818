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

    TSimulationState byHand;
    byHand.Damping = state->Damping;
    byHand.Sources = state->Sources;
    byHand.SourceCount = 2;
    for (int i = 0; i < 5; ++i) {
        AdvancePhase(byHand);
    }
    EXPECT_EQ(state->Phase, byHand.Phase);
    EXPECT_LT(state->MaxAmplitude, 655 * 13) << "recounted for the damping";
    EXPECT_EQ(state->FieldImage.pixel(2047, 1023), 128);
}

TEST(Scene, ReplacesWhatWasThereAndStepsBackForNegativeFrames) {
    TScene scene = twoSources();
    scene.Selected = 1;
    scene.Frame = -3;
    auto state = MakeSimulation(scene);

    TScene other;
    other.Sources = {MakeSource(0, 0, 4, 1, 0)};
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
    EXPECT_EQ(state->Phase, PhaseStart + Pi + Pi + Pi);
    ApplyScene(*state, TScene{});
    EXPECT_EQ(state->SelIndex, -1) << "no sources, no selection";
}

}  // namespace
}  // namespace volnaris
