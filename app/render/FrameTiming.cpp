#include "FrameTiming.h"

#include <cmath>
#include <numeric>

namespace volnaris {

std::int64_t framePeriod(std::span<const TSource> sources) {
    std::int64_t period = 1;
    for (const TSource& s : sources) {
        // Five wavelengths of at most 30 give at most 60^5, far inside 64 bits.
        period = std::lcm(period, std::int64_t{2} * s.Len);
    }
    return period;
}

int frameDelayHundredths(int fps) {
    // Halves go to the even neighbour, as everywhere else in the program.
    return static_cast<int>(std::llrint(100.0 / fps));
}

}  // namespace volnaris
