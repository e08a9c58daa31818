#include "PointProbe.h"

#include <cmath>

#include "FieldMath.h"

namespace volnaris {

TProbeValues ProbeValues(const TSimulationState& state) {
    const TProbePoint p = state.ProbePoint;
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
    const TSource& s = state.Sources[state.SelIndex];
    const long double len = static_cast<long double>(s.Len);
    const long double d = extendedDistance(squaredDistance(p.X, p.Y, s.X, s.Y));
    const long double a = d / len * 2 * Pi + state.Phase / len - phaseShift(s);
    const long double w = std::cos(a) * static_cast<long double>(UnitAmplitude);
    values.Sel = static_cast<std::int32_t>(
        std::llrint(std::exp(-d * static_cast<long double>(state.Damping)) * w));
    return values;
}

}  // namespace volnaris
