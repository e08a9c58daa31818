#pragma once

#include <memory>

#include "FieldRenderer.h"
#include "Scene.h"

namespace volnaris::testing {

/**
 * Three sources in a 240 × 200 field: two of one wavelength, a third of another, damped, the
 * second selected, eleven frames on. Measuring along a line finds maxima, minima and a source
 * of another frequency in it.
 */
inline TScene ThreeSourceScene() {
    TScene scene;
    scene.Sources = {MakeSource(80, 90, 12, 10, 0), MakeSource(150, 110, 12, 7, 90),
                     MakeSource(200, 20, 17, 4, 200)};
    scene.Selected = 2;
    scene.DampingPosition = 3;
    scene.Frame = 11;
    scene.FieldWidth = 240;
    scene.FieldHeight = 200;
    return scene;
}

/** The scene's state with its frame drawn. */
inline std::unique_ptr<TSimulationState> RenderedScene(const TScene& scene) {
    auto state = MakeSimulation(scene);
    RenderField(*state);
    return state;
}

}  // namespace volnaris::testing
