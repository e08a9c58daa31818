#pragma once

#include <cstdint>

#include "SimulationState.h"

namespace volnaris {

/**
 * A source's wave in time, counted in the animation's frames. A frame takes π off the phase,
 * which enters the cosine divided by λ: the wave turns π/λ a frame, a whole period in 2λ
 * frames, and a crest runs λ pixels in that time, half a pixel a frame for every wavelength.
 * A front switched on at a frame, and a pulse's tail, run at the same speed.
 */
struct TWaveTiming {
    int Wavelength = 0;             ///< λ, pixels
    std::int64_t PeriodFrames = 0;  ///< T
    double FrequencyPerFrame = 0;   ///< ν = 1 / T
    double SpeedPerFrame = 0;       ///< v = λ / T, pixels a frame
};

/** The period, frequency and speed of the wave of source `s`. */
TWaveTiming WaveTimingOf(const TSource& s);

/** How long `frames` frames last at `framesPerSecond`; 0 at no pace at all. */
double SecondsOfFrames(std::int64_t frames, double framesPerSecond);

/**
 * How far the front of source s has run by frame `frame`: v times the frames since its Start
 * (frame 0 for a pulse without one), 0 before then.
 */
double FrontRadius(const TSource& s, std::int64_t frame);

}  // namespace volnaris
