#include "RowKernelBody.h"
#include "SimdSse2.h"
#include "SimdWide.h"

namespace volnaris::fast {

// Three vectors side by side keep the long dependency chains overlapped.
const KernelSet& Sse2Kernels() {
    static constexpr KernelSet kSet = RowKernel<Wide<Sse2, 3>>::kernels("sse2");
    return kSet;
}

}  // namespace volnaris::fast
