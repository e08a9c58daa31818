/*
 * Reads the calling thread's x87 control word and SSE control register, changing neither.
 */
#include "FloatingPointModes.h"

#include <fpu_control.h>
#include <xmmintrin.h>

namespace volnaris::fast {

bool FloatingPointModesAreDefault() {
    fpu_control_t x87 = 0;
    _FPU_GETCW(x87);
    // _FPU_EXTENDED sets both precision bits, so it serves as their mask too.
    const bool x87Default = (x87 & _FPU_EXTENDED) == _FPU_EXTENDED &&
                            (x87 & (_FPU_RC_UP | _FPU_RC_DOWN)) == _FPU_RC_NEAREST;
    const bool sseDefault = (_mm_getcsr() & _MM_ROUND_MASK) == _MM_ROUND_NEAREST;
    return x87Default && sseDefault;
}

}  // namespace volnaris::fast
