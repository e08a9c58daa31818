// The teaching views: the steady amplitude map, drawn again on each change of the sources (a drag
// redraws it on every move), and the point explorer's work for one frame.
#include <benchmark/benchmark.h>

#include "AmplitudeMap.h"
#include "BenchScenes.h"
#include "PhaseClock.h"
#include "PointAnalysis.h"
#include "ProbeHistory.h"

namespace volnaris::bench {
namespace {

void amplitudeMap(benchmark::State& bench, Scene scene, int width, int height) {
    auto state = makeBenchScene(scene, width, height);
    GrayImage map(MaxFieldWidth, MaxFieldHeight);
    for (auto _ : bench) {
        RenderAmplitudeMap(*state, map);
        benchmark::DoNotOptimize(map.data());
    }
}

// What the explorer computes per animation frame: the point's analysis and the chart's newest
// frame; and the chart's 240 frames at once, as when the point or the sources change.
void explorerFrame(benchmark::State& bench, Scene scene) {
    auto state = makeBenchScene(scene, 2048, 1024);
    TProbeTrace trace(240);
    trace.Update(*state, {700, 400});
    for (auto _ : bench) {
        AdvancePhase(*state);
        benchmark::DoNotOptimize(AnalysePoint(*state, {700, 400}));
        benchmark::DoNotOptimize(trace.Update(*state, {700, 400}).data());
    }
}

void explorerNewPoint(benchmark::State& bench, Scene scene) {
    auto state = makeBenchScene(scene, 2048, 1024);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(AnalysePoint(*state, {700, 400}));
        benchmark::DoNotOptimize(ProbeHistory(*state, {700, 400}, 240));
    }
}

void registerAll() {
    for (const Scene scene : {Scene::Inside, Scene::InsideDamped, Scene::FarOutside}) {
        for (const auto& [width, height] : {std::pair{2048, 1024}, {kStartWidth, kStartHeight}}) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            benchmark::RegisterBenchmark(
                ("AmplitudeMap/" + size + "/" + sceneName(scene)).c_str(),
                [=](benchmark::State& b) { amplitudeMap(b, scene, width, height); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark(("ExplorerFrame/" + std::string(sceneName(scene))).c_str(),
                                     [=](benchmark::State& b) { explorerFrame(b, scene); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ExplorerNewPoint/" + std::string(sceneName(scene))).c_str(),
                                     [=](benchmark::State& b) { explorerNewPoint(b, scene); })
            ->Unit(benchmark::kMicrosecond);
    }
}

const int kRegistered = (registerAll(), 0);

}  // namespace
}  // namespace volnaris::bench
