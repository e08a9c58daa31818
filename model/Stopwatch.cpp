/*
 * Accumulates frame differences between calls, so skipped frames still count and backward steps
 * subtract.
 */
#include "Stopwatch.h"

#include "WaveTiming.h"

namespace volnaris {

void TStopwatch::Start(std::int64_t frame, double framesPerSecond) {
    *this = TStopwatch();
    running_ = true;
    lastFrame_ = frame;
    pace_ = framesPerSecond;
}

void TStopwatch::Stop(std::int64_t frame, double framesPerSecond) {
    // Counted before running_ is cleared, because Frame ignores calls while stopped.
    Frame(frame, framesPerSecond);
    running_ = false;
}

void TStopwatch::Frame(std::int64_t frame, double framesPerSecond) {
    if (!running_ || frame == lastFrame_) {
        return;
    }
    // The step to this frame already counts at the new pace: 10 frames at 10 a second, then one at
    // 20, give 1 + 0.05 seconds.
    if (framesPerSecond != pace_) {
        secondsBefore_ += SecondsOfFrames(framesAtPace_, pace_);
        framesAtPace_ = 0;
        pace_ = framesPerSecond;
    }
    const std::int64_t step = frame - lastFrame_;
    frames_ += step;
    framesAtPace_ += step;
    lastFrame_ = frame;
}

double TStopwatch::Seconds() const {
    return secondsBefore_ + SecondsOfFrames(framesAtPace_, pace_);
}

}  // namespace volnaris
