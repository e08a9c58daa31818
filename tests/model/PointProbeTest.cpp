/*
 * Builds a small rendered simulation with two sources and checks what ProbeValues reads at one
 * field point. Each state comes from twoSources, which appends the sources, selects the second,
 * then counts amplitudes and renders; tests then change the selection, the grid, the phase or the
 * damping before probing. All is compared with values written into AmpGrid, Sel with a cosine
 * computed from the phase.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CountAmplitude.h"
#include "Damping.h"
#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "PointProbe.h"
#include "SourceTable.h"

namespace volnaris {
namespace {

std::unique_ptr<TSimulationState> twoSources(int len) {
    auto state = std::make_unique<TSimulationState>();
    state->FieldWidth = 50;
    state->FieldHeight = 40;
    TSource s;
    s.Len = static_cast<std::int8_t>(len);
    s.Amp = 10;
    s.X = 5;
    s.Y = 5;
    AppendSource(*state, s);
    s.X = 30;
    s.Y = 20;
    s.Amp = 3;
    AppendSource(*state, s);
    state->SelIndex = 2;
    CountAmplitude(*state);
    RenderField(*state);
    return state;
}

TEST(ProbeValues, ReadsZeroOffTheFieldOrWithoutSelection) {
    struct Case {
        std::int32_t x, y, sel;
    };
    // 50 and 40 equal the field's width and height, so they are the first column and row past the
    // end. The last case is inside the field, on source 1, and fails only for want of a selection.
    const Case cases[] = {{-1, 5, 2}, {5, -1, 2}, {50, 5, 2}, {5, 40, 2}, {5, 5, -1}};
    for (const Case& c : cases) {
        auto state = twoSources(12);
        state->SelIndex = c.sel;
        const TProbeValues v = ProbeValues(*state, {c.x, c.y});
        EXPECT_EQ(v.All, 0) << c.x << "," << c.y << " sel " << c.sel;
        EXPECT_EQ(v.Sel, 0) << c.x << "," << c.y << " sel " << c.sel;
    }
    // An index is set here although no source was appended, and the probe must still give zero.
    auto empty = std::make_unique<TSimulationState>();
    empty->SelIndex = 1;
    EXPECT_EQ(ProbeValues(*empty, {0, 0}).All, 0);
}

TEST(ProbeValues, AllIsTheGridShareTruncatedTowardZero) {
    auto state = twoSources(12);
    // Half of -7 is -3.5, which truncates to -3; rounding down would give -4. The grid is
    // overwritten after rendering, so the result can only come from this cell.
    state->AmpGrid(10, 10) = -7;
    EXPECT_EQ(ProbeValues(*state, {10, 10}).All, -3);
    state->AmpGrid(10, 10) = 7;
    EXPECT_EQ(ProbeValues(*state, {10, 10}).All, 3);
}

TEST(ProbeValues, SelIsTheSelectedSourcesUnitWave) {
    // On the selected source with no damping and no shift: Round(655 cos(Phase / λ)).
    for (int len : {12, 16, 7}) {
        auto state = twoSources(len);
        // One step moves the phase off its start, so the cosine differs between the wavelengths.
        AdvancePhase(*state);
        const long double expected = 655 * std::cos(state->Phase / len);
        EXPECT_EQ(ProbeValues(*state, {30, 20}).Sel, std::llrint(expected)) << "λ " << len;
    }
    auto state = twoSources(12);
    EXPECT_EQ(ProbeValues(*state, {30, 20}).Sel, 655);
    state->SelIndex = 1;
    state->Damping = DampingForPosition(20);
    // 20 px from source 1: damped to e^(−20δ)
    const TProbeValues damped = ProbeValues(*state, {5, 25});
    // The point lies 20 px straight below source 1. Only an upper bound is checked, since the
    // cosine can make the value smaller; the 1 added leaves room for rounding.
    EXPECT_LT(std::abs(damped.Sel), 655 * std::exp(-20 * DampingForPosition(20)) + 1);
}

}  // namespace
}  // namespace volnaris
