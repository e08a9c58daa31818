/*
 * Edits the source table so that the used slots stay contiguous from 1 to SourceCount. The edits
 * that take a slot number check it first and leave the state untouched when they refuse; each
 * successful edit ends with CountAmplitude, after the table and count are final.
 */
#include "SourceTable.h"

#include "CountAmplitude.h"

namespace volnaris {

bool AppendSource(TSimulationState& state, const TSource& s) {
    if (state.SourceCount >= MaxSources) {
        return false;
    }
    ++state.SourceCount;
    state.Sources[state.SourceCount] = s;
    CountAmplitude(state);
    return true;
}

bool StoreSource(TSimulationState& state, int k, const TSource& s) {
    if (k < 1 || k > state.SourceCount) {
        return false;
    }
    state.Sources[k] = s;
    CountAmplitude(state);
    return true;
}

bool RemoveSource(TSimulationState& state, int k) {
    if (k < 1 || k > state.SourceCount) {
        return false;
    }
    // Removing slot 2 of 4 copies 3 to 2 and 4 to 3, then blanks slot 4.
    for (int i = k; i < state.SourceCount; ++i) {
        state.Sources[i] = state.Sources[i + 1];
    }
    state.Sources[state.SourceCount] = TSource{};
    --state.SourceCount;
    CountAmplitude(state);
    return true;
}

void ClearSources(TSimulationState& state) {
    state.Sources.fill(TSource{});
    state.SourceCount = 0;
    CountAmplitude(state);
}

void SetWall(TSimulationState& state, const std::optional<TWall>& wall) {
    state.Wall = wall;
    CountAmplitude(state);
}

std::span<const TSource> UsedSources(const TSimulationState& state) {
    // A view into the state, not a copy: it must not outlive the state, and its length is not
    // updated by later edits.
    return {state.Sources.data() + 1, static_cast<std::size_t>(state.SourceCount)};
}

}  // namespace volnaris
