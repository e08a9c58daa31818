/*
 * Hands each frame to the fast renderer, which updates the state in place.
 */
#include "FieldRenderer.h"
#include "fast/FastRender.h"

namespace volnaris {

void RenderField(TSimulationState& state) {
    fast::RenderFieldFast(state);
}

}  // namespace volnaris
