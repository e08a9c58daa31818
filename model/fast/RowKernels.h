#pragma once

#include <cstddef>
#include <cstdint>

#include "FramePlan.h"

namespace volnaris::fast {

/** Where a row kernel writes one row of the frame. */
struct RowTarget {
    std::uint8_t* image = nullptr;      ///< start of the picture row
    std::int16_t* grid = nullptr;       ///< the row's grid values, one per column, contiguous
    std::int32_t* unsettled = nullptr;  ///< room for one column number per pixel of the row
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
     * The last step of renderRow on given sums, each known to within its margin: outputs, plus
     * the columns left unsettled.
     */
    int (*settle)(const FramePlan& plan, const double* sums, const double* margins, int count,
                  const RowTarget& target);
    /** sin(y + phaseHi + phaseLo) for 0 ≤ y < 2^18, as renderRow computes its cosines. */
    void (*shiftedSine)(const double* y, double phaseHi, double phaseLo, double* result, int count);
    /** e^x for x ≤ 0, as renderRow computes it. */
    void (*expNegative)(const double* x, double* result, int count);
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
const KernelSet& BestKernels();

}  // namespace volnaris::fast
