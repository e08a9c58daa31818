#include "BenchScenes.h"

#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "SourceTable.h"

namespace volnaris::bench {

namespace {

TSource source(std::int32_t x, std::int32_t y, int len, int amp, int phi) {
    TSource s;
    s.X = x;
    s.Y = y;
    s.Len = static_cast<std::int8_t>(len);
    s.Amp = static_cast<std::int8_t>(amp);
    s.Phi = static_cast<std::int16_t>(phi);
    return s;
}

}  // namespace

std::unique_ptr<TSimulationState> makeBenchScene(Scene scene, int width, int height) {
    auto state = std::make_unique<TSimulationState>();
    state->FieldWidth = width;
    state->FieldHeight = height;
    // Positions as fractions of the field, so both sizes show the same arrangement.
    const int w = width, h = height;
    const TSource inside[] = {source(w / 4, h / 4, 12, 10, 0), source(3 * w / 4, h / 4, 16, 8, 90),
                              source(w / 2, h / 2, 20, 10, 180), source(w / 4, 3 * h / 4, 7, 6, 45),
                              source(3 * w / 4, 3 * h / 4, 30, 9, 360)};
    const TSource outside[] = {source(-9999, -9999, 12, 10, 0), source(9999, -9999, 16, 8, 90),
                               source(-9999, 9999, 20, 10, 180), source(9999, 9999, 7, 6, 45),
                               source(9990, -9000, 30, 9, 360)};
    for (const TSource& s : scene == Scene::FarOutside ? outside : inside) {
        AppendSource(*state, s);
    }
    state->SelIndex = state->SourceCount;
    state->Damping = DampingForPosition(scene == Scene::InsideDamped ? 10 : 0);
    CountAmplitude(*state);
    return state;
}

const char* sceneName(Scene scene) {
    switch (scene) {
        case Scene::Inside:
            return "inside";
        case Scene::InsideDamped:
            return "inside_damping10";
        case Scene::FarOutside:
            return "far_outside";
    }
    return "?";
}

}  // namespace volnaris::bench
