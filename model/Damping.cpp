/*
 * Turns a slider position into a damping coefficient, then recounts MaxAmplitude from it.
 */
#include "Damping.h"

#include <cmath>

#include "CountAmplitude.h"
#include "ExtendedArithmetic.h"

namespace volnaris {

double DampingForPosition(int p) {
    const long double growth = ExtExp(ExtMul(ExtLog(Ext(1.2L)), static_cast<long double>(p - 1)));
    // For p = 1, growth is 1, giving 1/6000.
    return static_cast<double>(ExtDiv(ExtSub(growth, FiveSixths), 1000.0L));
}

void SetDampingPosition(TSimulationState& state, int p) {
    state.Damping = DampingForPosition(p);
    CountAmplitude(state);
}

}  // namespace volnaris
