// Compiled with -mavx512f; reached only after CpuHasAvx512().
#include "RowKernelBody.h"
#include "SimdAvx512.h"
#include "SimdWide.h"

namespace volnaris::fast {

// Three vectors side by side keep the long dependency chains overlapped; four spill registers.
const KernelSet& Avx512Kernels() {
    static constexpr KernelSet kSet = RowKernel<Wide<Avx512, 3>>::kernels("avx512");
    return kSet;
}

}  // namespace volnaris::fast
