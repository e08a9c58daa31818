// Compiled with -mavx512f; reached only after CpuHasAvx512().
#include "RowKernelBody.h"
#include "SimdAvx512.h"

namespace volnaris::fast {

const KernelSet& Avx512Kernels() {
    static constexpr KernelSet kSet = RowKernel<Avx512>::kernels("avx512");
    return kSet;
}

}  // namespace volnaris::fast
