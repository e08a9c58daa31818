#include "ProbeHistory.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "FieldMath.h"

namespace volnaris {

std::vector<TProbeValues> ProbeHistory(const TSimulationState& state, TProbePoint point,
                                       int count) {
    std::vector<TProbeValues> history(static_cast<std::size_t>(std::max(count, 0)));
    // The probe's own guard: no selection or a point off the field reads zero in every frame.
    if (state.SelIndex < 1 || state.SelIndex > state.SourceCount || point.X < 0 || point.Y < 0 ||
        point.X >= state.FieldWidth || point.Y >= state.FieldHeight) {
        return history;
    }
    std::array<double, MaxSources + 1> distance{};
    for (int k = 1; k <= state.SourceCount; ++k) {
        const TSource& s = state.Sources[k];
        distance[k] =
            static_cast<double>(extendedDistance(squaredDistance(point.X, point.Y, s.X, s.Y)));
    }
    const TSource& selected = state.Sources[state.SelIndex];
    const std::int32_t selectedSquared = squaredDistance(point.X, point.Y, selected.X, selected.Y);
    long double phase = state.Phase;
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
        double sum = 0;
        for (int k = 1; k <= state.SourceCount; ++k) {
            sum = accumulate(
                sum, sourceDisplacement(state.Sources[k], distance[k], phase, state.Damping));
        }
        entry->All = gridValue(sum) / state.SourceCount;
        entry->Sel = selectedWave(selected, selectedSquared, phase, state.Damping);
        phase = phase + Pi;  // one frame back, as the step button goes
    }
    return history;
}

std::int64_t FrameNumber(long double phase) {
    return std::llrint((PhaseStart - phase) / Pi);
}

}  // namespace volnaris
