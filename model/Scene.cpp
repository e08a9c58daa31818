#include "Scene.h"

#include "Damping.h"
#include "PhaseClock.h"
#include "SourceTable.h"

namespace volnaris {

int SelectionOf(const TScene& scene) {
    if (scene.Selected) {
        return *scene.Selected;
    }
    return scene.Sources.empty() ? -1 : static_cast<int>(scene.Sources.size());
}

void ApplyScene(TSimulationState& state, const TScene& scene) {
    ClearSources(state);
    for (const TSource& s : scene.Sources) {
        AppendSource(state, s);
    }
    state.SelIndex = SelectionOf(scene);
    SetDampingPosition(state, scene.DampingPosition);
    state.Phase = PhaseStart;
    StepFrames(state, scene.Frame);
}

std::unique_ptr<TSimulationState> MakeSimulation(const TScene& scene) {
    auto state = std::make_unique<TSimulationState>();
    state->FieldImage.fill(128);
    state->FieldWidth = scene.FieldWidth;
    state->FieldHeight = scene.FieldHeight;
    ApplyScene(*state, scene);
    return state;
}

}  // namespace volnaris
