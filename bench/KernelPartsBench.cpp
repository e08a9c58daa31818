// The parts of the fast pass: frame planning, the row kernels of each instruction set on one
// thread, the elementary functions and the settling step alone.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "BenchScenes.h"
#include "FastRender.h"
#include "FramePlanner.h"
#include "PhaseClock.h"
#include "RowKernels.h"

namespace volnaris::bench {
namespace {

using fast::KernelSet;

// SSE2 belongs to every x86-64 processor, so its set is listed without a check; the wider sets
// join only when the processor reports them, since running their instructions elsewhere would stop
// the program.
std::vector<const KernelSet*> kernelSets() {
    std::vector<const KernelSet*> sets{&fast::Sse2Kernels()};
    if (fast::CpuHasAvx2Fma()) {
        sets.push_back(&fast::Avx2Kernels());
    }
    if (fast::CpuHasAvx512()) {
        sets.push_back(&fast::Avx512Kernels());
    }
    return sets;
}

void planFrame(benchmark::State& bench) {
    // Built outside the loop, so only the phase step and the planning are timed.
    auto state = makeBenchScene(Scene::Inside, 2048, 1024);
    for (auto _ : bench) {
        AdvancePhase(*state);
        benchmark::DoNotOptimize(fast::PlanFrame(*state));
    }
}

// The whole frame through one kernel set on `threads` threads (0: all), exact fallbacks
// included.
void renderFrames(benchmark::State& bench, const KernelSet* kernels,
                  std::unique_ptr<TSimulationState> state, int threads) {
    std::int64_t exactPixels = 0;
    // The phase step is timed together with the rendering and moves the wave on, so successive
    // iterations do not simply repeat one frame.
    for (auto _ : bench) {
        AdvancePhase(*state);
        exactPixels += fast::RenderFieldFast(*state, {kernels, threads}).exactPixels;
        benchmark::DoNotOptimize(state->FieldImage.data());
    }
    // The pixels the tie filter left to the exact evaluation, per frame.
    bench.counters["exact_pixels"] =
        benchmark::Counter(static_cast<double>(exactPixels), benchmark::Counter::kAvgIterations);
    // The library divides the count by the elapsed time and then inverts it, which gives seconds
    // per pixel and source. A 2048 x 1024 field with five sources counts 10485760 a frame, so a
    // frame of about 10.5 ms comes to 1e-9 s, one nanosecond.
    bench.counters["ns_per_pixel_source"] =
        benchmark::Counter(static_cast<double>(bench.iterations()) * state->FieldWidth *
                               state->FieldHeight * state->SourceCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void wholeFrame(benchmark::State& bench, const KernelSet* kernels, Scene scene, int threads) {
    renderFrames(bench, kernels, makeBenchScene(scene, 2048, 1024), threads);
}

// A damped scene or its undamped twin, one thread: their ratio is the cost of damping.
void dampedFrame(benchmark::State& bench, const KernelSet* kernels, const DampedScene* scene) {
    renderFrames(bench, kernels, makeDampedScene(*scene), 1);
}

// The row kernel alone over the full field, without the exact fallbacks, the transposition
// into the grid and threads.
void rows(benchmark::State& bench, const KernelSet* kernels, Scene scene) {
    // The plan is made once and the phase stands still, so each iteration repeats the same frame.
    // Image rows are written in place, while the single grid row is overwritten by each following
    // row.
    auto state = makeBenchScene(scene, 2048, 1024);
    const auto plan = fast::PlanFrame(*state);
    std::vector<std::int32_t> unsettled(2048);
    std::vector<std::int16_t> gridRow(2048);
    std::vector<double> scratch(fast::RowScratchSize(2048));
    for (auto _ : bench) {
        for (int y = 0; y < 1024; ++y) {
            const fast::RowTarget target{state->FieldImage.row(y), gridRow.data(), unsettled.data(),
                                         scratch.data()};
            benchmark::DoNotOptimize(kernels->renderRow(*plan, y, target));
        }
    }
}

// At 65536 elements each array of doubles takes 512 KiB; the same count feeds SetItemsProcessed,
// so the reported rate is per element and not per call.
constexpr int kElements = 1 << 16;

void shiftedSine(benchmark::State& bench, const KernelSet* kernels) {
    // The fixed seed gives every kernel set the same arguments.
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> argument(0, 20000);
    std::vector<double> y(kElements), result(kElements);
    for (double& v : y) {
        v = argument(random);
    }
    for (auto _ : bench) {
        kernels->shiftedSine(y.data(), 1.25, result.data(), kElements);
        benchmark::DoNotOptimize(result.data());
    }
    bench.SetItemsProcessed(bench.iterations() * kElements);
}

// Arguments from -500 up keep the results among the normal doubles: e^-500 is about 7e-218, far
// above the smallest normal value near 2e-308, so slow subnormal results do not enter the timing.
void expNegative(benchmark::State& bench, const KernelSet* kernels) {
    std::mt19937_64 random(2);
    std::uniform_real_distribution<double> argument(-500, 0);
    std::vector<double> x(kElements), result(kElements);
    for (double& v : x) {
        v = argument(random);
    }
    for (auto _ : bench) {
        kernels->expNegative(x.data(), result.data(), kElements);
        benchmark::DoNotOptimize(result.data());
    }
    bench.SetItemsProcessed(bench.iterations() * kElements);
}

void settle(benchmark::State& bench, const KernelSet* kernels) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> sum(-30000, 30000);
    std::vector<double> sums(2048);
    for (double& v : sums) {
        v = sum(random);
    }
    fast::FramePlan plan;
    // A sum of 32750 scales to 127.5; the sums drawn above stay within 30000 either way, which
    // scales to about 116.8.
    plan.grayScale = 127.5 / 32750;
    plan.grayRoundingMargin = 0x1p-40;
    const std::vector<double> margins(2048, 32750 * 0x1p-33);
    std::vector<std::uint8_t> gray(2048);
    std::vector<std::int16_t> grid(2048);
    std::vector<std::int32_t> unsettled(2048);
    // No scratch buffer is named here, unlike in rows; a settle step that came to need one would
    // have to be given it.
    const fast::RowTarget target{gray.data(), grid.data(), unsettled.data()};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(kernels->settle(plan, sums.data(), margins.data(), 2048, target));
    }
    bench.SetItemsProcessed(bench.iterations() * 2048);
}

// Each kernel set gets three benchmarks for each of three scenes, one for each of the eight damped
// scenes and three for the single steps, 20 in all; with PlanFrame and three sets that makes 61.
void registerAll() {
    benchmark::RegisterBenchmark("Parts/PlanFrame", planFrame)->Unit(benchmark::kMicrosecond);
    for (const KernelSet* kernels : kernelSets()) {
        const std::string name = kernels->name;
        for (const Scene scene : {Scene::Inside, Scene::InsideDamped, Scene::FarOutside}) {
            benchmark::RegisterBenchmark(
                ("Parts/OneThread/" + name + "/" + sceneName(scene)).c_str(), wholeFrame, kernels,
                scene, 1)
                ->Unit(benchmark::kMillisecond);
            // Real time is needed here: by default the library counts the processor time of the
            // thread running the benchmark, which would miss the work done on other threads.
            benchmark::RegisterBenchmark(
                ("Parts/AllThreads/" + name + "/" + sceneName(scene)).c_str(), wholeFrame, kernels,
                scene, 0)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(
                ("Parts/RowKernel/" + name + "/" + sceneName(scene)).c_str(), rows, kernels, scene)
                ->Unit(benchmark::kMillisecond);
        }
        for (const DampedScene& scene : dampedScenes()) {
            // The address of `scene` is kept until the benchmark runs, long after this loop. That
            // holds because the loop variable is a reference into the static vector of
            // dampedScenes; a copy would leave the pointer dangling.
            benchmark::RegisterBenchmark(
                ("Parts/OneThreadDamped/" + name + "/" + scene.name).c_str(), dampedFrame, kernels,
                &scene)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("Parts/ShiftedSine/" + name).c_str(), shiftedSine, kernels);
        benchmark::RegisterBenchmark(("Parts/ExpNegative/" + name).c_str(), expNegative, kernels);
        benchmark::RegisterBenchmark(("Parts/Settle/" + name).c_str(), settle, kernels);
    }
}

// The initializer is there for its side effect: registerAll runs while static objects are
// initialized, so the benchmarks are registered before main can run them, and the comma operator
// then yields the 0 that is stored.
const int kRegistered = (registerAll(), 0);

}  // namespace
}  // namespace volnaris::bench
