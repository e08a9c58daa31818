/*
 * Derives a wave's timing from its wavelength alone: with λ = 20 the period is 40 frames and the
 * speed 0.5 pixels a frame, so a front started at frame 10 has run 10 pixels by frame 30.
 */
#include "WaveTiming.h"

namespace volnaris {

TWaveTiming WaveTimingOf(const TSource& s) {
    TWaveTiming t;
    t.Wavelength = s.Len;
    t.PeriodFrames = std::int64_t{2} * s.Len;
    t.FrequencyPerFrame = 1.0 / static_cast<double>(t.PeriodFrames);
    t.SpeedPerFrame = static_cast<double>(s.Len) / static_cast<double>(t.PeriodFrames);
    return t;
}

double SecondsOfFrames(std::int64_t frames, double framesPerSecond) {
    // Written as a negation so that NaN also gives 0.
    if (!(framesPerSecond > 0)) {
        return 0;
    }
    return static_cast<double>(frames) / framesPerSecond;
}

double FrontRadius(const TSource& s, std::int64_t frame) {
    const std::int64_t start = s.Start.value_or(0);
    if (frame <= start) {
        return 0;
    }
    return WaveTimingOf(s).SpeedPerFrame * static_cast<double>(frame - start);
}

}  // namespace volnaris
