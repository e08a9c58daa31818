#pragma once

#include <cstddef>
#include <cstdint>

#include "FramePlan.h"

namespace volnaris::fast {

/** Columns of room a row kernel keeps on either side of each source's row of values. */
inline constexpr int kRowPadding = 64;

/** Doubles of working room a row kernel needs for a row of `width` pixels. */
constexpr std::size_t RowScratchSize(int width) {
    // One row of values per source, and a row of room for the spans' margins.
    return (static_cast<std::size_t>(kPlanSources) + 1) *
           (static_cast<std::size_t>(width) + 2 * kRowPadding);
}

/** Doubles a band's damped margins take: one per span of columns, in whole vectors. */
constexpr std::size_t SpanMarginsSize(int width) {
    return static_cast<std::size_t>(width) + kRowPadding;
}

/** Where a row kernel writes one row of the frame. */
struct RowTarget {
    std::uint8_t* image = nullptr;      ///< start of the picture row
    std::int16_t* grid = nullptr;       ///< the row's grid values, one per column, contiguous
    std::int32_t* unsettled = nullptr;  ///< room for one column number per pixel of the row
    double* scratch = nullptr;          ///< RowScratchSize(width) doubles of working room
    /** Damped: spanMargins of a band of rows holding this one; null, the kernel makes its own. */
    const double* margins = nullptr;
};

/** The kernels of one instruction set; every set gives the same outputs. */
struct KernelSet {
    const char* name;
    /**
     * Renders row y into the target. Returns how many columns it listed in target.unsettled:
     * pixels whose outputs it could not prove and that must be evaluated exactly.
     */
    int (*renderRow)(const FramePlan& plan, int y, const RowTarget& target);
    /**
     * For a damped frame, the margins of rows y0..y0 + rows − 1, one per span of columns:
     * computed once for a band of rows, they bound every row of it.
     */
    void (*spanMargins)(const FramePlan& plan, int y0, int rows, double* margins);
    /**
     * The last step of renderRow on given sums, each known to within its margin: outputs, plus
     * the columns left unsettled.
     */
    int (*settle)(const FramePlan& plan, const double* sums, const double* margins, int count,
                  const RowTarget& target);
    /**
     * sin(y + phase) for y in [0, 2^18) on the grid of 2^-31 and |phase| ≤ π/2, as renderRow
     * computes its cosines.
     */
    void (*shiftedSine)(const double* y, double phase, double* result, int count);
    /** e^x for x ≤ 0, as renderRow computes it. */
    void (*expNegative)(const double* x, double* result, int count);
    /**
     * e^(−δr) at a row's distances r from a source, as renderRow carries the damped decay along
     * the row: r rising, by at most 1 from one column to the next.
     */
    void (*rowDecays)(const FramePlan& plan, const double* r, double* result, int count);
    /**
     * E·step, the variable part of source `source`'s argument, at squared distances d2 as
     * renderRow forms it; NaN where it leaves the pixel to the exact evaluation.
     */
    void (*argumentSteps)(const FramePlan& plan, int source, const double* d2, double* eStep,
                          int count);
};

/** Two lanes of SSE2, which every x86-64 processor has. */
const KernelSet& Sse2Kernels();

/** Four lanes with fused multiply-add; call only when CpuHasAvx2Fma(). */
const KernelSet& Avx2Kernels();

/** Eight lanes; call only when CpuHasAvx512(). */
const KernelSet& Avx512Kernels();

/** Whether this processor (and its operating system) runs AVX2 with FMA. */
bool CpuHasAvx2Fma();

/** Whether this processor (and its operating system) runs AVX-512F. */
bool CpuHasAvx512();

/** The widest kernel set this processor runs. */
const KernelSet& WidestKernels();

/** The kernels the fast pass uses: chosen by VOLNARIS_KERNELS once per run, else the widest. */
const KernelSet& BestKernels();

}  // namespace volnaris::fast
