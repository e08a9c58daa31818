#pragma once

#include <cstdint>

#include "Limits.h"

namespace volnaris {

/** The longest whole period --frames period may render. */
inline constexpr std::int64_t MaxPeriodFrames = 10000;

/** How many frames --frames and --benchmark may render. */
inline constexpr TRange FrameCountRange{1, 100000};

/** A GIF frame delay in hundredths of a second for fps frames a second: 100 / fps, rounded. */
int FrameDelayHundredths(int fps);

}  // namespace volnaris
