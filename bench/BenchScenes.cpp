/*
 * Builds the simulation states that the benchmarks time. Both builders describe fixed sources in a
 * TScene and let MakeSimulation turn it into a state owned by the caller; makeDampedScene reuses
 * makeBenchScene for the far sources and changes only the damping. The scenes hold no random
 * values, so runs can be compared.
 */
#include "BenchScenes.h"

#include "Damping.h"
#include "Scene.h"

namespace volnaris::bench {

std::unique_ptr<TSimulationState> makeBenchScene(Scene scene, int width, int height) {
    TScene setup;
    setup.FieldWidth = width;
    setup.FieldHeight = height;
    // Positions as fractions of the field, so both sizes show the same arrangement.
    const int w = width, h = height;
    // On a 2048 x 1024 field the first source lies at 512,256 and the second at 1536,256; the
    // divisions are between integers and drop the fraction.
    const TSource inside[] = {
        MakeSource(w / 4, h / 4, 12, 10, 0), MakeSource(3 * w / 4, h / 4, 16, 8, 90),
        MakeSource(w / 2, h / 2, 20, 10, 180), MakeSource(w / 4, 3 * h / 4, 7, 6, 45),
        MakeSource(3 * w / 4, 3 * h / 4, 30, 9, 360)};
    const TSource outside[] = {
        MakeSource(-9999, -9999, 12, 10, 0), MakeSource(9999, -9999, 16, 8, 90),
        MakeSource(-9999, 9999, 20, 10, 180), MakeSource(9999, 9999, 7, 6, 45),
        MakeSource(9990, -9000, 30, 9, 360)};
    // Both arrays must keep the same length: only then does the conditional yield an array that
    // the loop can walk, and not a pointer.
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
    // Reached only by a value outside the enumerators.
    return "?";
}

const std::vector<DampedScene>& dampedScenes() {
    using S = DampedScene::Sources;
    // Built on the first call and kept to the end of the program, so benchmarks may hold pointers
    // to its elements.
    static const std::vector<DampedScene> scenes = {
        {"far_outside", S::FarOutside, 2048, 1024, 0},
        {"far_outside_damping5", S::FarOutside, 2048, 1024, 5},
        {"far_outside_damping8", S::FarOutside, 2048, 1024, 8},
        {"far_outside_damping10", S::FarOutside, 2048, 1024, 10},
        {"corner_source", S::CornerSource, 2048, 1024, 0},
        {"corner_source_damping20", S::CornerSource, 2048, 1024, 20},
        {"source_far_left", S::SourceFarLeft, kStartWidth, kStartHeight, 0},
        {"source_far_left_damping20", S::SourceFarLeft, kStartWidth, kStartHeight, 20},
    };
    return scenes;
}

std::unique_ptr<TSimulationState> makeDampedScene(const DampedScene& scene) {
    using S = DampedScene::Sources;
    if (scene.sources == S::FarOutside) {
        auto state = makeBenchScene(Scene::FarOutside, scene.width, scene.height);
        // makeBenchScene leaves the far scene at position 0, so the slider is set here.
        SetDampingPosition(*state, scene.dampingPosition);
        return state;
    }
    // One source: at the top-left corner, or 1000 pixels left of the field's middle row.
    TScene setup;
    setup.FieldWidth = scene.width;
    setup.FieldHeight = scene.height;
    setup.Sources.push_back(scene.sources == S::CornerSource
                                ? MakeSource(0, 0, 12, 10, 0)
                                : MakeSource(-1000, scene.height / 2, 12, 10, 0));
    setup.DampingPosition = scene.dampingPosition;
    return MakeSimulation(setup);
}

}  // namespace volnaris::bench
