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

// A block's rows of one column fill exactly one cache line of the column-first grid, so no two
// threads write the same line.
constexpr int kBlockRows = 32;
static_assert(kBlockRows % kTileRows == 0);

// Damped, rows share their margins in bands of this many: a band's margins cost little more
// than one row's, and they are only a few percent wider.
constexpr int kMarginRows = 8;

/**
 * Elements from one tile row to the next: a line more than the width, so that the rows of a
 * column, read together, fall into different cache sets.
 */
std::size_t TileStride(int width) {
    return (static_cast<std::size_t>(width) + 31) / 32 * 32 + 32;
}

/** A thread's working memory for its row blocks, kept from frame to frame. */
struct RowScratch {
    std::vector<std::int32_t> unsettled;
    std::vector<std::int16_t> tile;
    std::vector<double> rows;
    std::vector<double> margins;

    void fit(int width) {
        const auto w = static_cast<std::size_t>(width);
        if (unsettled.size() < w) {
            unsettled.resize(w);
            tile.resize(TileStride(width) * kTileRows);
            rows.resize(RowScratchSize(width));
            margins.resize(SpanMarginsSize(width));
        }
    }
};

}  // namespace

FastRenderStats RenderFieldFast(TSimulationState& state, const FastRenderOptions& options) {
    FastRenderStats stats;
    if (state.SourceCount == 0) {
        state.FieldImage.fill(128);
        return stats;
    }
    const int firstRow = std::clamp(options.firstRow, 0, state.FieldHeight);
    const int endRow = options.endRow < 0 ? state.FieldHeight
                                          : std::clamp(options.endRow, firstRow, state.FieldHeight);
    const auto plan = PlanFrame(state);
    // Taken once: the wall's side and the images are the same for every pixel of the frame.
    const TWaves waves = WavesOf(state);
    if (!plan) {
        for (int y = firstRow; y < endRow; ++y) {
            std::uint8_t* row = state.FieldImage.row(y);
            for (int x = 0; x < state.FieldWidth; ++x) {
                const double sum = waveSum(waves, state.Phase, state.Damping, x, y);
                state.AmpGrid(x, y) = gridValue(sum);
                row[x] = grayValue(sum, state.MaxAmplitude);
            }
        }
        stats.wholeFrameReference = true;
        return stats;
    }
    if (plan->sourceCount == 0) {
        // No wave has reached the field yet: it is at rest everywhere, as the exact sum says.
        for (int y = firstRow; y < endRow; ++y) {
            std::uint8_t* row = state.FieldImage.row(y);
            std::fill(row, row + state.FieldWidth, std::uint8_t{128});
            for (int x = 0; x < state.FieldWidth; ++x) {
                state.AmpGrid(x, y) = 0;
            }
        }
        return stats;
    }
    const KernelSet& kernels = options.kernels != nullptr ? *options.kernels : BestKernels();
    RowWorkers& workers = SharedRowWorkers();
    const int threads = options.threads > 0 ? options.threads : workers.threads();

    std::atomic<std::int64_t> exactPixels{0};
    workers.forEachRowBlock(endRow - firstRow, kBlockRows, threads, [&](int first, int last) {
        first += firstRow;
        last += firstRow;
        // Each thread keeps its own; allocated once, not per frame.
        thread_local RowScratch scratch;
        const int width = plan->width;
        const std::size_t tileStride = TileStride(width);
        scratch.fit(width);
        std::int64_t exact = 0;
        for (int y0 = first; y0 < last; y0 += kTileRows) {
            const int rows = std::min(kTileRows, last - y0);
            for (int r = 0; r < rows; ++r) {
                const int y = y0 + r;
                if (plan->damped && r % kMarginRows == 0) {
                    kernels.spanMargins(*plan, y, std::min(kMarginRows, rows - r),
                                        scratch.margins.data());
                }
                std::uint8_t* row = state.FieldImage.row(y);
                std::int16_t* gridRow =
                    scratch.tile.data() + static_cast<std::size_t>(r) * tileStride;
                const int count = kernels.renderRow(
                    *plan, y,
                    RowTarget{row, gridRow, scratch.unsettled.data(), scratch.rows.data(),
                              plan->damped ? scratch.margins.data() : nullptr});
                for (int i = 0; i < count; ++i) {
                    const std::int32_t x = scratch.unsettled[static_cast<std::size_t>(i)];
                    const double sum = waveSum(waves, state.Phase, state.Damping, x, y);
                    gridRow[x] = gridValue(sum);
                    row[x] = grayValue(sum, state.MaxAmplitude);
                }
                exact += count;
            }
            StoreTileRows(scratch.tile.data(), static_cast<int>(tileStride), width, y0, rows,
                          state.AmpGrid);
        }
        exactPixels += exact;
    });
    stats.exactPixels = exactPixels;
    return stats;
}

}  // namespace volnaris::fast
