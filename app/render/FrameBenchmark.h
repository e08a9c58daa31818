#pragma once

#include <string>

#include "SimulationState.h"

namespace volnaris {

struct [[nodiscard]] BenchmarkResult {
    int frames = 0;
    double medianMs = 0;
    double fps = 0;
};

/** Renders `frames` animation frames, advancing the phase before each as the timer does. */
BenchmarkResult RunFrameBenchmark(TSimulationState& state, int frames, bool reference);

/** "benchmark frames N median-ms M fps F" */
std::string FormatBenchmark(const BenchmarkResult& result);

}  // namespace volnaris
