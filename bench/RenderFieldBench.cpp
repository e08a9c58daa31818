// The whole pass, as the animation runs it: the phase advanced before every frame.
#include <benchmark/benchmark.h>

#include "BenchScenes.h"
#include "FieldRenderer.h"
#include "PhaseClock.h"

namespace volnaris::bench {
namespace {

// The state is built by the caller, so its setup stays outside the timed loop, and it is owned
// here for the whole run: each frame continues from the phase the last one left. The pass is a
// template argument, so both passes run through the same loop.
template <void (*render)(TSimulationState&)>
void renderFrames(benchmark::State& bench, std::unique_ptr<TSimulationState> state) {
    for (auto _ : bench) {
        AdvancePhase(*state);
        render(*state);
        // Marks the pixels as used, so the compiler cannot drop the rendering as work without a
        // result.
        benchmark::DoNotOptimize(state->FieldImage.data());
    }
    // A rate counter is divided by the measured time: 300 iterations in 2 s show as 150.
    bench.counters["fps"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

void registerAll() {
    for (const Scene scene : {Scene::Inside, Scene::InsideDamped, Scene::FarOutside}) {
        for (const auto& [width, height] : {std::pair{2048, 1024}, {kStartWidth, kStartHeight}}) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            benchmark::RegisterBenchmark(("RenderField/" + size + "/" + sceneName(scene)).c_str(),
                                         [=](benchmark::State& b) {
                                             // The scene is made when the benchmark runs, not when
                                             // it is registered, so each run starts from a fresh
                                             // state. The captures are copies because the loop
                                             // variables are gone by then.
                                             renderFrames<RenderField>(
                                                 b, makeBenchScene(scene, width, height));
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            // The straightforward pass takes seconds at the full field: a few frames suffice.
            auto* reference = benchmark::RegisterBenchmark(
                ("RenderFieldReference/" + size + "/" + sceneName(scene)).c_str(),
                [=](benchmark::State& b) {
                    renderFrames<RenderFieldReference>(b, makeBenchScene(scene, width, height));
                });
            reference->Unit(benchmark::kMillisecond)->UseRealTime();
            if (width == 2048) {
                reference->Iterations(3);
            }
        }
    }
    for (const DampedScene& scene : dampedScenes()) {
        const std::string size = std::to_string(scene.width) + "x" + std::to_string(scene.height);
        benchmark::RegisterBenchmark(
            ("Damped/" + size + "/" + scene.name).c_str(),
            [=](benchmark::State& b) { renderFrames<RenderField>(b, makeDampedScene(scene)); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

// The comma expression runs the registration during static initialization, before main looks for
// benchmarks to run.
const int kRegistered = (registerAll(), 0);

}  // namespace
}  // namespace volnaris::bench
