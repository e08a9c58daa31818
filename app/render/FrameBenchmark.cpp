/*
 * Times the rendering of single frames, with either the usual or the reference renderer, and
 * reports the median and the frame rate that follows from it.
 */
#include "FrameBenchmark.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "FieldRenderer.h"
#include "PhaseClock.h"

namespace volnaris {

// Advances the caller's state by one phase step per frame. `frames` must be at least 1, as the
// median reads the middle of the list.
BenchmarkResult RunFrameBenchmark(TSimulationState& state, int frames, bool reference) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // Done before the clock starts, so that only the rendering is measured.
        AdvancePhase(state);
        const auto start = std::chrono::steady_clock::now();
        if (reference) {
            RenderFieldReference(state);
        } else {
            RenderField(state);
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    // An even count averages the middle two: 1, 2, 4 and 9 ms give 3 ms, or about 333.3 fps.
    const double median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    return {frames, median, median > 0 ? 1000.0 / median : 0.0};
}

std::string FormatBenchmark(const BenchmarkResult& result) {
    char line[128];
    std::snprintf(line, sizeof line, "benchmark frames %d median-ms %.2f fps %.1f", result.frames,
                  result.medianMs, result.fps);
    return line;
}

}  // namespace volnaris
