// What the model asks of the processor and of threads, as WebAssembly answers it: one kind of
// vector (the two-lane kernels, run as SIMD128), the one rounding mode there is, one thread.

#include "FloatingPointModes.h"
#include "ParallelRows.h"
#include "RowKernels.h"

namespace volnaris::fast {

bool CpuHasAvx2Fma() {
    return false;
}

bool CpuHasAvx512() {
    return false;
}

const KernelSet& BestKernels() {
    return Sse2Kernels();
}

bool FloatingPointModesAreDefault() {
    return true;
}

RowWorkers::RowWorkers(int) {}

RowWorkers::~RowWorkers() = default;

void RowWorkers::forEachRowBlock(int rows, int blockRows, int,
                                 const std::function<void(int first, int last)>& body) {
    const int step = blockRows > 0 ? blockRows : 1;
    for (int first = 0; first < rows; first += step) {
        body(first, first + step < rows ? first + step : rows);
    }
}

RowWorkers& SharedRowWorkers() {
    static RowWorkers workers(0);
    return workers;
}

int DefaultThreadCount() {
    return 1;
}

}  // namespace volnaris::fast
