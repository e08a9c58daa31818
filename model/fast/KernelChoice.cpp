#include "RowKernels.h"

namespace volnaris::fast {

// __builtin_cpu_init is idempotent; calling it keeps the checks valid even from static
// initialisers that run before libgcc's own.
bool CpuHasAvx2Fma() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool CpuHasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
}

const KernelSet& BestKernels() {
    if (CpuHasAvx512()) {
        return Avx512Kernels();
    }
    return CpuHasAvx2Fma() ? Avx2Kernels() : Sse2Kernels();
}

}  // namespace volnaris::fast
