#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CountAmplitude.h"
#include "Damping.h"
#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "SourceTable.h"

namespace volnaris {
namespace {

std::unique_ptr<TSimulationState> field(int width, int height) {
    auto state = std::make_unique<TSimulationState>();
    state->FieldWidth = width;
    state->FieldHeight = height;
    return state;
}

// Four sources around (150, 150), λ 20, h 10, damping slider at 10.
std::unique_ptr<TSimulationState> fourSourceCross() {
    auto state = field(300, 300);
    for (auto [x, y] : {std::pair{70, 150}, {230, 150}, {150, 70}, {150, 230}}) {
        AppendSource(*state, MakeSource(x, y, 20, 10, 0));
    }
    state->Damping = DampingForPosition(10);
    CountAmplitude(*state);
    return state;
}

TEST(CountAmplitude, SumsDampedAmplitudesAtTheSources) {
    auto state = field(10, 10);
    CountAmplitude(*state);
    EXPECT_EQ(state->MaxAmplitude, 1) << "no sources";

    AppendSource(*state, MakeSource(0, 0, 12, 3, 0));
    AppendSource(*state, MakeSource(500, -20, 7, 10, 45));
    CountAmplitude(*state);
    EXPECT_EQ(state->MaxAmplitude, 655 * 13) << "no damping";

    EXPECT_EQ(fourSourceCross()->MaxAmplitude, 17858);
}

TEST(RenderField, FourSourceCrossWrapsItsGrayLevelsWithoutClamping) {
    auto state = fourSourceCross();
    RenderField(*state);
    // 260 computed, low 8 bits stored: a dark spot inside a white crest.
    EXPECT_EQ(state->FieldImage.pixel(150, 150), 4);
    for (int i = 0; i < 20; ++i) {
        AdvancePhase(*state);
    }
    RenderField(*state);
    EXPECT_EQ(state->FieldImage.pixel(150, 150), 251);  // −5 computed
    // The grid keeps the sum itself: below −MaxAmplitude, which is why the gray wrapped.
    const double grid = state->AmpGrid(150, 150);
    EXPECT_LT(grid, -17858);
    EXPECT_EQ(std::llrint(grid / 17858 * 127.5 + 127.5), -5);
}

struct SinglePixelCase {
    int len;
    int phi;
    std::uint8_t gray;
};

TEST(RenderField, OneSourceAtItsOwnPixelFollowsTheStartPhase) {
    // At PhaseStart T/λ is an even multiple of π except for λ = 16, where it is odd.
    const SinglePixelCase cases[] = {
        {12, 0, 255}, {4, 0, 255},   {30, 0, 255}, {16, 0, 0},
        {12, 180, 0}, {12, 90, 128}, {16, 360, 0}, {12, 360, 255},
    };
    for (const SinglePixelCase& c : cases) {
        auto state = field(9, 9);
        AppendSource(*state, MakeSource(4, 4, c.len, 7, c.phi));
        CountAmplitude(*state);
        RenderField(*state);
        EXPECT_EQ(state->MaxAmplitude, 655 * 7);
        EXPECT_EQ(state->FieldImage.pixel(4, 4), c.gray) << "λ " << c.len << " Δφ " << c.phi;
    }
}

TEST(RenderField, TwoEqualSourcesAddAtCrestsAndCancelInAntiphase) {
    auto state = field(40, 3);
    AppendSource(*state, MakeSource(10, 1, 12, 10, 0));
    AppendSource(*state, MakeSource(34, 1, 12, 10, 0));  // 24 px = 2λ away: crest on crest
    CountAmplitude(*state);
    RenderField(*state);
    EXPECT_EQ(state->MaxAmplitude, 13100);
    EXPECT_EQ(state->FieldImage.pixel(10, 1), 255);
    EXPECT_EQ(state->AmpGrid(10, 1), 13100);

    StoreSource(*state, 2, MakeSource(34, 1, 12, 10, 180));  // same place, opposite phase
    CountAmplitude(*state);
    RenderField(*state);
    // The waves cancel up to the extended roundings of their arguments, and 127.5 is the tie
    // between the two middle grays, so the sign of that residue picks 127 or 128.
    EXPECT_EQ(state->AmpGrid(22, 1), 0);
    EXPECT_NEAR(state->FieldImage.pixel(22, 1), 127.5, 0.5);
}

TEST(RenderField, SourcesOutsideTheFieldStillMakeWaves) {
    auto state = field(64, 48);
    AppendSource(*state, MakeSource(-9999, 9999, 7, 10, 0));
    CountAmplitude(*state);
    RenderField(*state);
    int darkest = 255, lightest = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            darkest = std::min<int>(darkest, state->FieldImage.pixel(x, y));
            lightest = std::max<int>(lightest, state->FieldImage.pixel(x, y));
        }
    }
    EXPECT_LT(darkest, 10);
    EXPECT_GT(lightest, 245);
}

TEST(RenderField, TouchesOnlyTheVisibleField) {
    auto state = field(10, 7);
    state->FieldImage.fill(99);
    state->AmpGrid(10, 0) = 1234;
    state->AmpGrid(0, 7) = -1234;
    AppendSource(*state, MakeSource(3, 3, 12, 10, 0));
    CountAmplitude(*state);
    RenderField(*state);
    EXPECT_NE(state->FieldImage.pixel(3, 3), 99);
    EXPECT_EQ(state->FieldImage.pixel(10, 0), 99);
    EXPECT_EQ(state->FieldImage.pixel(0, 7), 99);
    EXPECT_EQ(state->FieldImage.pixel(2047, 1023), 99);
    EXPECT_EQ(state->AmpGrid(10, 0), 1234);
    EXPECT_EQ(state->AmpGrid(0, 7), -1234);
}

TEST(RenderField, EmptyTableTurnsTheWholePictureGrayAndLeavesTheGrid) {
    auto state = field(10, 7);
    state->FieldImage.fill(3);
    state->AmpGrid(5, 5) = 77;
    RenderField(*state);
    for (int y = 0; y < MaxFieldHeight; ++y) {
        for (int x = 0; x < MaxFieldWidth; ++x) {
            ASSERT_EQ(state->FieldImage.pixel(x, y), 128) << x << "," << y;
        }
    }
    EXPECT_EQ(state->AmpGrid(5, 5), 77);
}

}  // namespace
}  // namespace volnaris
