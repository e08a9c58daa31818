#include "SourceTable.h"

namespace volnaris {

bool AppendSource(TSimulationState& state, const TSource& s) {
    if (state.SourceCount >= MaxSources) {
        return false;
    }
    ++state.SourceCount;
    state.Sources[state.SourceCount] = s;
    return true;
}

bool StoreSource(TSimulationState& state, int k, const TSource& s) {
    if (k < 1 || k > state.SourceCount) {
        return false;
    }
    state.Sources[k] = s;
    return true;
}

bool RemoveSource(TSimulationState& state, int k) {
    if (k < 1 || k > state.SourceCount) {
        return false;
    }
    for (int i = k; i < state.SourceCount; ++i) {
        state.Sources[i] = state.Sources[i + 1];
    }
    state.Sources[state.SourceCount] = TSource{};
    --state.SourceCount;
    return true;
}

}  // namespace volnaris
