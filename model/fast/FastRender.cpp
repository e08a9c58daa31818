#include "FastRender.h"

#include <atomic>
#include <vector>

#include "FieldMath.h"
#include "FieldRenderer.h"
#include "FramePlanner.h"
#include "ParallelRows.h"
#include "RowKernels.h"

namespace volnaris::fast {

namespace {

// 32 rows of one column fill a cache line of the column-first grid, so threads working on
// different blocks rarely write the same line.
constexpr int kBlockRows = 32;

}  // namespace

FastRenderStats RenderFieldFast(TSimulationState& state, const FastRenderOptions& options) {
    FastRenderStats stats;
    if (state.SourceCount == 0) {
        state.FieldImage.fill(128);
        return stats;
    }
    const auto plan = PlanFrame(state);
    if (!plan) {
        RenderFieldReference(state);
        stats.wholeFrameReference = true;
        return stats;
    }
    const KernelSet& kernels = options.kernels != nullptr ? *options.kernels : BestKernels();
    const int threads = options.threads > 0 ? options.threads : DefaultThreadCount();

    std::atomic<std::int64_t> exactPixels{0};
    ForEachRowBlock(state.FieldHeight, kBlockRows, threads, [&](int first, int last) {
        std::vector<std::int32_t> unsettled(static_cast<std::size_t>(plan->width));
        std::int64_t exact = 0;
        for (int y = first; y < last; ++y) {
            std::uint8_t* row = state.FieldImage.row(y);
            const RowTarget target{row, &state.AmpGrid(0, y), TAmpGrid::Rows, unsettled.data()};
            const int count = kernels.renderRow(*plan, y, target);
            for (int i = 0; i < count; ++i) {
                const std::int32_t x = unsettled[static_cast<std::size_t>(i)];
                const double sum = pixelSum(state, x, y);
                state.AmpGrid(x, y) = gridValue(sum);
                row[x] = grayValue(sum, state.MaxAmplitude);
            }
            exact += count;
        }
        exactPixels += exact;
    });
    stats.exactPixels = exactPixels;
    return stats;
}

}  // namespace volnaris::fast
