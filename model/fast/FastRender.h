#pragma once

#include <cstdint>

#include "RowKernels.h"
#include "SimulationState.h"

namespace volnaris::fast {

/** How the fast pass may run; the outputs are the same whatever is chosen. */
struct FastRenderOptions {
    const KernelSet* kernels = nullptr;  ///< nullptr: the widest this processor runs
    int threads = 0;                     ///< 0: one per hardware thread
    /** Only rows firstRow..endRow − 1 (endRow −1: to the last); the rest are left as they are. */
    int firstRow = 0;
    int endRow = -1;
};

/** What the fast pass did for one frame. */
struct FastRenderStats {
    bool wholeFrameReference = false;  ///< the frame was beyond the fast pass: rendered directly
    std::int64_t exactPixels = 0;      ///< pixels the filter sent to the exact evaluation
};

/** RenderField's implementation: the same outputs as RenderFieldReference, much faster. */
FastRenderStats RenderFieldFast(TSimulationState& state, const FastRenderOptions& options = {});

}  // namespace volnaris::fast
