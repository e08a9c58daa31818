/*
 * Turns the parsed options into a simulation state, applied in order: field size, sources,
 * selection, damping, amplitude, then the phase steps up to the frame.
 */
#include "SceneSetup.h"

#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "SourceTable.h"

namespace volnaris {

std::unique_ptr<TSimulationState> makeScene(const RenderOptions& options) {
    auto state = std::make_unique<TSimulationState>();
    state->FieldImage.fill(128);
    state->FieldWidth = options.width;
    state->FieldHeight = options.height;
    for (const TSource& s : options.sources) {
        AppendSource(*state, s);
    }
    // The window selects the last line of its list after every change.
    state->SelIndex = options.select.value_or(state->SourceCount > 0 ? state->SourceCount : -1);
    state->Damping = DampingForPosition(options.dampingPosition);
    CountAmplitude(*state);
    for (std::int32_t i = 0; i < options.frame; ++i) {
        AdvancePhase(*state);
    }
    // Frame -3 skips the loop above and steps back three times here; frame 0 runs neither loop.
    for (std::int32_t i = 0; i > options.frame; --i) {
        StepPhaseBack(*state);
    }
    return state;
}

}  // namespace volnaris
