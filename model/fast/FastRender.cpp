#include "FastRender.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "FieldMath.h"
#include "FieldRenderer.h"
#include "FramePlanner.h"
#include "GridTiles.h"
#include "ParallelRows.h"
#include "RowKernels.h"

namespace volnaris::fast {

namespace {

// 32 rows of one column fill a cache line of the column-first grid, so threads working on
// different blocks rarely write the same line; a multiple of the tile height.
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
        const int width = plan->width;
        std::vector<std::int32_t> unsettled(static_cast<std::size_t>(width));
        std::vector<std::int16_t> tile(static_cast<std::size_t>(width) * kTileRows);
        std::vector<double> scratch(RowScratchSize(width));
        std::int64_t exact = 0;
        for (int y0 = first; y0 < last; y0 += kTileRows) {
            const int rows = std::min(kTileRows, last - y0);
            for (int r = 0; r < rows; ++r) {
                const int y = y0 + r;
                std::uint8_t* row = state.FieldImage.row(y);
                std::int16_t* gridRow = tile.data() + static_cast<std::size_t>(r) * width;
                const int count = kernels.renderRow(
                    *plan, y, RowTarget{row, gridRow, unsettled.data(), scratch.data()});
                for (int i = 0; i < count; ++i) {
                    const std::int32_t x = unsettled[static_cast<std::size_t>(i)];
                    const double sum = pixelSum(state, x, y);
                    gridRow[x] = gridValue(sum);
                    row[x] = grayValue(sum, state.MaxAmplitude);
                }
                exact += count;
            }
            StoreTileRows(tile.data(), width, width, y0, rows, state.AmpGrid);
        }
        exactPixels += exact;
    });
    stats.exactPixels = exactPixels;
    return stats;
}

}  // namespace volnaris::fast
