// Compiled with -mavx2 -mfma; reached only after CpuHasAvx2Fma().
#include "RowKernelBody.h"
#include "SimdAvx2.h"

namespace volnaris::fast {

const KernelSet& Avx2Kernels() {
    static constexpr KernelSet kSet = RowKernel<Avx2>::kernels("avx2");
    return kSet;
}

}  // namespace volnaris::fast
