#include "FieldRenderer.h"

namespace volnaris {

void RenderField(TSimulationState& state) { RenderFieldReference(state); }

}  // namespace volnaris
