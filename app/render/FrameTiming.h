#pragma once

#include <cstdint>
#include <span>

#include "SimulationState.h"

namespace volnaris {

/** The longest whole period --frames period may render. */
inline constexpr std::int64_t MaxPeriodFrames = 10000;

/**
 * Frames after which the picture repeats: the least common multiple of 2λ over the sources
 * (a source of wavelength λ repeats after 2λ frames); 1 without sources.
 */
std::int64_t framePeriod(std::span<const TSource> sources);

/** A GIF frame delay in hundredths of a second for fps frames a second: 100 / fps, rounded. */
int frameDelayHundredths(int fps);

}  // namespace volnaris
