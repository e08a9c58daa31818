#include "RowKernelBody.h"
#include "SimdSse2.h"

namespace volnaris::fast {

const KernelSet& Sse2Kernels() {
    static constexpr KernelSet kSet = RowKernel<Sse2>::kernels("sse2");
    return kSet;
}

}  // namespace volnaris::fast
