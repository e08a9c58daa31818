/*
 * Packs a simulation state into a flat array of 32-bit words and unpacks it into another scene and
 * state, so that both render the same frame. The words run in order: four of head, eight for each
 * source slot, six for the wall, the phase's bytes in the last four. Writer and reader share these
 * offsets, so a layout change must reach both.
 */
#include "FrameSetup.h"

#include <algorithm>
#include <cstring>

#include "Damping.h"
#include "Limits.h"
#include "SourceTable.h"

namespace volnaris {
namespace {

constexpr int kHead = 4;
constexpr int kSourceWords = 8;
constexpr int kWallAt = kHead + kSourceWords * MaxSources;
constexpr int kWallWords = 6;
constexpr int kPhaseAt = FrameSetupWords - FramePhaseWords;
// The phase starts at word 60, so the wall must start by word 54: 4 + 8 * MaxSources leaves room
// for at most six sources.
static_assert(kWallAt + kWallWords <= kPhaseAt);
static_assert(sizeof(long double) <= FramePhaseWords * sizeof(std::int32_t));

TSource SourceFrom(const std::int32_t* v) {
    TSource s = MakeSource(v[0], v[1], v[2], v[3], v[4]);
    // The flag tells a source that starts at 0 from one with no start, since v[6] is 0 for both.
    if (v[5] != 0) {
        s.Start = v[6];
    }
    s.Periods = v[7];
    return s;
}

}  // namespace

void WriteFrameSetup(const TSimulationState& state, int dampingPosition, std::int32_t* out) {
    // Unused source slots and an absent wall stay zero, so SameSceneInSetups never compares
    // leftovers.
    std::fill(out, out + FrameSetupWords, 0);
    out[0] = state.FieldWidth;
    out[1] = state.FieldHeight;
    out[2] = dampingPosition;
    out[3] = state.SourceCount;
    std::int32_t* v = out + kHead;
    for (int k = 1; k <= state.SourceCount; ++k, v += kSourceWords) {
        const TSource& s = state.Sources[k];
        v[0] = s.X;
        v[1] = s.Y;
        v[2] = s.Len;
        v[3] = s.Amp;
        v[4] = s.Phi;
        v[5] = s.Start ? 1 : 0;
        v[6] = s.Start.value_or(0);
        v[7] = s.Periods;
    }
    if (state.Wall) {
        std::int32_t* w = out + kWallAt;
        w[0] = 1;
        w[1] = state.Wall->Line.X1;
        w[2] = state.Wall->Line.Y1;
        w[3] = state.Wall->Line.X2;
        w[4] = state.Wall->Line.Y2;
        w[5] = static_cast<std::int32_t>(state.Wall->End);
    }
    // Copied as bytes, the phase is not rounded, and `out` needs no long double alignment.
    std::memcpy(out + kPhaseAt, &state.Phase, sizeof(long double));
}

bool SameSceneInSetups(const std::int32_t* a, const std::int32_t* b) {
    return std::equal(a, a + kPhaseAt, b);
}

void ReadFrameSetup(const std::int32_t* setup, TScene& scene, TSimulationState& state) {
    scene.FieldWidth = std::clamp(setup[0], 1, MaxFieldWidth);
    scene.FieldHeight = std::clamp(setup[1], 1, MaxFieldHeight);
    scene.DampingPosition =
        std::clamp(setup[2], DampingPositionRange.Min, DampingPositionRange.Max);
    // The upper bound keeps the loop from reading the wall's words as sources.
    const int count = std::clamp(setup[3], 0, MaxSources);
    scene.Sources.clear();
    for (int i = 0; i < count; ++i) {
        scene.Sources.push_back(SourceFrom(setup + kHead + kSourceWords * i));
    }
    const std::int32_t* w = setup + kWallAt;
    scene.Wall.reset();
    if (w[0] != 0) {
        const int end = std::clamp(w[5], static_cast<int>(TWallEnd::Fixed),
                                   static_cast<int>(TWallEnd::Absorbing));
        scene.Wall = TWall{{w[1], w[2], w[3], w[4]}, static_cast<TWallEnd>(end)};
    }
    state.FieldWidth = scene.FieldWidth;
    state.FieldHeight = scene.FieldHeight;
    ClearSources(state);
    for (const TSource& s : scene.Sources) {
        AppendSource(state, s);
    }
    state.Wall = scene.Wall;
    SetDampingPosition(state, scene.DampingPosition);
    ReadFramePhase(setup, state);
}

void ReadFramePhase(const std::int32_t* setup, TSimulationState& state) {
    std::memcpy(&state.Phase, setup + kPhaseAt, sizeof(long double));
}

}  // namespace volnaris
