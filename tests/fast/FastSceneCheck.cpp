/*
 * Builds test scenes and compares fast renderings of them with the reference. The reference is
 * rendered once, on a copy; each available kernel set then renders its own copy with thread
 * settings 1 and 0, and the first mismatch ends the run with a text naming the kernels, the
 * threads and the place. The scene passed in is never written to.
 */
#include "FastSceneCheck.h"

#include <sstream>

#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "PointProbe.h"
#include "SourceTable.h"

namespace volnaris::fast::testing {

std::unique_ptr<TSimulationState> makeScene(int width, int height,
                                            const std::vector<TSource>& sources,
                                            int dampingPosition) {
    auto state = std::make_unique<TSimulationState>();
    state->FieldWidth = width;
    state->FieldHeight = height;
    for (const TSource& s : sources) {
        AppendSource(*state, s);
    }
    // Holds the count itself, so five sources give 5, not 4; an empty table gives -1.
    state->SelIndex = state->SourceCount > 0 ? state->SourceCount : -1;
    state->Damping = DampingForPosition(dampingPosition);
    CountAmplitude(*state);
    for (int y = 0; y < MaxFieldHeight; ++y) {
        for (int x = 0; x < MaxFieldWidth; ++x) {
            // The cast keeps the low byte: at (100, 10) the sum is 730, stored as 218.
            state->FieldImage.setPixel(x, y, static_cast<std::uint8_t>(x * 7 + y * 3));
        }
    }
    for (int x = 0; x < TAmpGrid::Columns; ++x) {
        for (int y = 0; y < TAmpGrid::Rows; ++y) {
            // Large columns exceed 16 bits and wrap: column 2048 in row 0 gives 63488, stored as
            // -2048. Only a repeatable pattern is needed.
            state->AmpGrid(x, y) = static_cast<std::int16_t>(x * 31 - y * 17);
        }
    }
    return state;
}

// The wider sets are added only after a processor check, because running instructions the
// processor lacks would end the test program with a fault.
std::vector<const KernelSet*> availableKernelSets() {
    std::vector<const KernelSet*> sets{&Sse2Kernels()};
    if (CpuHasAvx2Fma()) {
        sets.push_back(&Avx2Kernels());
    }
    if (CpuHasAvx512()) {
        sets.push_back(&Avx512Kernels());
    }
    return sets;
}

std::unique_ptr<TSimulationState> renderReference(const TSimulationState& scene) {
    auto rendered = std::make_unique<TSimulationState>(scene);
    RenderFieldReference(*rendered);
    return rendered;
}

namespace {

// Looks at the grid, the picture, the maximum and the probes in that order, and returns at the
// first mismatch. The states are not const because the probe step overwrites ProbePoint in both.
std::string firstDifference(TSimulationState& expected, TSimulationState& actual) {
    std::ostringstream out;
    for (int x = 0; x < TAmpGrid::Columns; ++x) {
        for (int y = 0; y < TAmpGrid::Rows; ++y) {
            if (expected.AmpGrid(x, y) != actual.AmpGrid(x, y)) {
                out << "AmpGrid(" << x << ", " << y << ") is " << actual.AmpGrid(x, y)
                    << ", reference " << expected.AmpGrid(x, y);
                return out.str();
            }
        }
    }
    for (int y = 0; y < MaxFieldHeight; ++y) {
        for (int x = 0; x < MaxFieldWidth; ++x) {
            if (expected.FieldImage.pixel(x, y) != actual.FieldImage.pixel(x, y)) {
                // Streamed as it is, a byte would print as a character, hence the conversion to
                // int.
                out << "pixel (" << x << ", " << y << ") is " << int{actual.FieldImage.pixel(x, y)}
                    << ", reference " << int{expected.FieldImage.pixel(x, y)};
                return out.str();
            }
        }
    }
    if (expected.MaxAmplitude != actual.MaxAmplitude) {
        return "MaxAmplitude differs";
    }
    // The first pixel, the middle and the last: (0, 0), (150, 100) and (299, 199) for a 300 × 200
    // field. On a 1 × 1 field all three coincide.
    const TProbePoint points[] = {{0, 0},
                                  {expected.FieldWidth / 2, expected.FieldHeight / 2},
                                  {expected.FieldWidth - 1, expected.FieldHeight - 1}};
    for (const TProbePoint p : points) {
        expected.ProbePoint = p;
        actual.ProbePoint = p;
        const TProbeValues ve = ProbeValues(expected);
        const TProbeValues va = ProbeValues(actual);
        if (ve.All != va.All || ve.Sel != va.Sel) {
            out << "probe at (" << p.X << ", " << p.Y << ") differs";
            return out.str();
        }
    }
    return {};
}

}  // namespace

std::string compareWithRendered(const TSimulationState& scene, TSimulationState& rendered,
                                bool mustStayFast) {
    for (const KernelSet* kernels : availableKernelSets()) {
        for (const int threads : {1, 0}) {
            // A fresh copy for each run restores the starting pattern, so a cell one kernel set
            // fails to write cannot pass on the result of the set before it.
            auto fast = std::make_unique<TSimulationState>(scene);
            const FastRenderStats stats = RenderFieldFast(*fast, {kernels, threads});
            const std::string where =
                std::string(kernels->name) + (threads == 1 ? ", one thread: " : ", all threads: ");
            // Tested before the contents, since a frame drawn by the reference would match it and
            // hide that the kernels never ran.
            if (mustStayFast && stats.wholeFrameReference) {
                return where + "the frame was handed to the reference";
            }
            const std::string difference = firstDifference(rendered, *fast);
            if (!difference.empty()) {
                return where + difference;
            }
        }
    }
    return {};
}

std::string compareWithReference(const TSimulationState& scene, bool mustStayFast) {
    // The temporary that owns the reference copy lives until the end of this full expression, so
    // the reference to it stays valid throughout the call.
    return compareWithRendered(scene, *renderReference(scene), mustStayFast);
}

}  // namespace volnaris::fast::testing
