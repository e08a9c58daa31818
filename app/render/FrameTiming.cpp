#include "FrameTiming.h"

#include <cmath>

namespace volnaris {

int FrameDelayHundredths(int fps) {
    // Halves go to the even neighbour, as everywhere else in the program.
    return static_cast<int>(std::llrint(100.0 / fps));
}

}  // namespace volnaris
