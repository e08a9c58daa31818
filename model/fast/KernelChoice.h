#pragma once

#include <string>

#include "RowKernels.h"

namespace volnaris::fast {

/**
 * The kernels a VOLNARIS_KERNELS value names (sse2, avx2, avx512) when this processor runs them;
 * unset or empty, the widest. Otherwise the widest too, with `complaint` saying why.
 */
const KernelSet& KernelsNamed(const char* name, std::string& complaint);

}  // namespace volnaris::fast
