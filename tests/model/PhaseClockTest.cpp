/*
 * Tests the phase that drives the animation and the damping that belongs to a slider position. A
 * step forward subtracts Pi from the phase and a step back adds it, so a frame count can be read
 * from the distance to PhaseStart. The animation step, the button steps and StepFrames are run
 * against each other and their phases compared exactly, and a small rendered field shows that the
 * picture follows the phase.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CountAmplitude.h"
#include "Damping.h"
#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "SourceTable.h"

namespace volnaris {
namespace {

TEST(DampingForPosition, FollowsTheSliderTable) {
    const double table[21] = {0,         0.00016667, 0.00036667, 0.00060667, 0.00089467, 0.0012403,
                              0.0016550, 0.0021527,  0.0027498,  0.0034665,  0.0043264,  0.0053584,
                              0.0065968, 0.0080828,  0.0098660,  0.012006,   0.014574,   0.017655,
                              0.021353,  0.025790,   0.031115};
    EXPECT_EQ(DampingForPosition(0), 0.0) << "exactly 0, so the renderer skips damping";
    for (int p = 1; p <= 20; ++p) {
        // The tolerance is relative because the table is rounded to about five digits and its
        // values span more than two powers of ten.
        EXPECT_NEAR(DampingForPosition(p), table[p], table[p] * 5e-5) << "position " << p;
        EXPECT_GT(DampingForPosition(p), DampingForPosition(p - 1));
    }
}

TEST(AdvancePhase, StepsBackByPiAndRestartsOnceThePhaseIsUsedUp) {
    struct Case {
        long double before;
        long double after;
    };
    // A phase of zero or less goes back to PhaseStart before the step is taken, so the result is
    // one step below PhaseStart and not PhaseStart itself.
    const Case cases[] = {
        {PhaseStart, PhaseStart - Pi},
        {10.0L, 10.0L - Pi},
        {0.0L, PhaseStart - Pi},
        {-5.0L, PhaseStart - Pi},
    };
    for (const Case& c : cases) {
        auto state = std::make_unique<TSimulationState>();
        state->Phase = c.before;
        AdvancePhase(*state);
        EXPECT_EQ(state->Phase, c.after) << static_cast<double>(c.before);
    }
}

TEST(PhaseSteps, ButtonsDoNotRestartAndForwardMatchesAnAnimationStep) {
    auto state = std::make_unique<TSimulationState>();
    state->Phase = 1.0L;
    StepPhaseForward(*state);
    EXPECT_EQ(state->Phase, 1.0L - Pi) << "no restart below zero";
    StepPhaseBack(*state);
    // Written as the same two operations, so the rounding matches even if it does not lead back to
    // exactly 1.
    EXPECT_EQ(state->Phase, 1.0L - Pi + Pi);

    auto animated = std::make_unique<TSimulationState>();
    auto stepped = std::make_unique<TSimulationState>();
    AdvancePhase(*animated);
    StepPhaseForward(*stepped);
    EXPECT_EQ(animated->Phase, stepped->Phase);
}

TEST(PhaseSteps, ForwardThenBackReturnsToTheSamePicture) {
    auto state = std::make_unique<TSimulationState>();
    state->FieldWidth = 40;
    state->FieldHeight = 30;
    TSource s;
    s.X = 20;
    s.Y = 15;
    s.Len = 9;
    s.Amp = 10;
    s.Phi = 30;
    AppendSource(*state, s);
    CountAmplitude(*state);
    RenderField(*state);
    const std::vector<std::uint8_t> before(state->FieldImage.data(), state->FieldImage.data() + 40);
    for (int i = 0; i < 7; ++i) {
        StepPhaseForward(*state);
    }
    RenderField(*state);
    // Seven steps must alter these bytes first, or the return at the end would prove nothing.
    EXPECT_NE(std::vector<std::uint8_t>(state->FieldImage.data(), state->FieldImage.data() + 40),
              before);
    for (int i = 0; i < 7; ++i) {
        StepPhaseBack(*state);
    }
    RenderField(*state);
    EXPECT_EQ(std::vector<std::uint8_t>(state->FieldImage.data(), state->FieldImage.data() + 40),
              before);
}

TEST(FramesFromStart, GivesBackTheCountOfAnyMixOfStepsExactly) {
    const TRange range{-10000000, 10000000};
    for (const std::int64_t frames : {0LL, 1LL, -1LL, 24LL, -12345LL, 9999999LL, -10000000LL}) {
        EXPECT_EQ(FramesFromStart(PhaseAfterFrames(PhaseStart, frames), range), frames);
    }
    // Forward and back in any order land on the phase of their sum, bit for bit.
    auto state = std::make_unique<TSimulationState>();
    for (int i = 0; i < 500; ++i) {
        StepPhaseForward(*state);
    }
    for (int i = 0; i < 700; ++i) {
        StepPhaseBack(*state);
    }
    // 500 − 700 + 150 = −50: the phase ends above PhaseStart, which makes the count negative.
    StepFrames(*state, 150);
    EXPECT_EQ(FramesFromStart(state->Phase, range), -50);

    // Frame 11 exists but lies outside the range allowed, so there is no count.
    EXPECT_EQ(FramesFromStart(PhaseAfterFrames(PhaseStart, 11), {-10, 10}), std::nullopt);
    EXPECT_EQ(FramesFromStart(PhaseStart + 0.5L, range), std::nullopt) << "between two frames";
    EXPECT_EQ(FramesFromStart(1.0L, range), std::nullopt);
}

}  // namespace
}  // namespace volnaris
