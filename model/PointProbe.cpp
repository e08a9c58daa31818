#include "PointProbe.h"

#include "FieldMath.h"

namespace volnaris {

TProbeValues ProbeValues(const TSimulationState& state, TProbePoint point) {
    const TProbePoint p = point;
    if (state.SourceCount == 0 || state.SelIndex <= -1 || p.X < 0 || p.Y < 0 ||
        p.X >= state.FieldWidth || p.Y >= state.FieldHeight) {
        return {};
    }
    TProbeValues values;
    values.All = state.AmpGrid(p.X, p.Y) / state.SourceCount;

    // A selection past the table cannot come from the list; read it as no selection.
    if (state.SelIndex < 1 || state.SelIndex > state.SourceCount) {
        return {};
    }
    values.Sel = SelectedReading(state, WavesOf(state), p, state.Phase);
    return values;
}

}  // namespace volnaris
