#pragma once

#include <cstdint>

namespace volnaris {

/**
 * Counts the frames shown between a start and a stop, forward as the animation or a step runs
 * and back for a step back, and the seconds they last at the pace each was shown at.
 */
class TStopwatch {
public:
    /** Starts from nought at frame `frame`. */
    void Start(std::int64_t frame, double framesPerSecond);
    /** Stops at frame `frame`; what it counted stays shown until the next start. */
    void Stop(std::int64_t frame, double framesPerSecond);
    /** The frame now shown and the pace it is shown at; nothing changes while stopped. */
    void Frame(std::int64_t frame, double framesPerSecond);

    bool Running() const { return running_; }
    std::int64_t Frames() const { return frames_; }
    double Seconds() const;

private:
    bool running_ = false;
    std::int64_t frames_ = 0;
    std::int64_t lastFrame_ = 0;
    // The frames counted since the pace last changed are timed at once, so that a run at one
    // pace gives exactly frames ÷ pace.
    double secondsBefore_ = 0;
    std::int64_t framesAtPace_ = 0;
    double pace_ = 0;
};

}  // namespace volnaris
