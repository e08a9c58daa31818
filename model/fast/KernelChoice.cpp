#include "RowKernels.h"

namespace volnaris::fast {

bool CpuHasAvx2Fma() {
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool CpuHasAvx512() {
    return __builtin_cpu_supports("avx512f");
}

const KernelSet& BestKernels() {
    if (CpuHasAvx512()) {
        return Avx512Kernels();
    }
    return CpuHasAvx2Fma() ? Avx2Kernels() : Sse2Kernels();
}

}  // namespace volnaris::fast
