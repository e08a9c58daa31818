// Compiled with -mavx2 -mfma; reached only after CpuHasAvx2Fma().
#include "RowKernelBody.h"
#include "SimdAvx2.h"
#include "SimdWide.h"

namespace volnaris::fast {

// Two vectors side by side: sixteen registers hold no more.
const KernelSet& Avx2Kernels() {
    static constexpr KernelSet kSet = RowKernel<Wide<Avx2, 2>>::kernels("avx2");
    return kSet;
}

}  // namespace volnaris::fast
