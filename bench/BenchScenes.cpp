#include "BenchScenes.h"

#include "Scene.h"

namespace volnaris::bench {

std::unique_ptr<TSimulationState> makeBenchScene(Scene scene, int width, int height) {
    TScene setup;
    setup.FieldWidth = width;
    setup.FieldHeight = height;
    // Positions as fractions of the field, so both sizes show the same arrangement.
    const int w = width, h = height;
    const TSource inside[] = {
        MakeSource(w / 4, h / 4, 12, 10, 0), MakeSource(3 * w / 4, h / 4, 16, 8, 90),
        MakeSource(w / 2, h / 2, 20, 10, 180), MakeSource(w / 4, 3 * h / 4, 7, 6, 45),
        MakeSource(3 * w / 4, 3 * h / 4, 30, 9, 360)};
    const TSource outside[] = {
        MakeSource(-9999, -9999, 12, 10, 0), MakeSource(9999, -9999, 16, 8, 90),
        MakeSource(-9999, 9999, 20, 10, 180), MakeSource(9999, 9999, 7, 6, 45),
        MakeSource(9990, -9000, 30, 9, 360)};
    for (const TSource& s : scene == Scene::FarOutside ? outside : inside) {
        setup.Sources.push_back(s);
    }
    setup.DampingPosition = scene == Scene::InsideDamped ? 10 : 0;
    return MakeSimulation(setup);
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
