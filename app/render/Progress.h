#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace volnaris {

/** "[#####...............]  6/24 frames  35.2 fps  0:01 left" */
std::string FormatProgress(long long done, long long total, double elapsedSeconds);

/** "stepping to frame 1000000000  [#####...............]  27%  0:06 left" */
std::string FormatStepping(long long done, long long total, double elapsedSeconds,
                           long long targetFrame);

/**
 * A status line on a terminal, redrawn in place with '\r' as work is done and ended with a
 * newline. When disabled it writes nothing at all; with `showAfter`, nothing before that much
 * time has passed, so that short work stays silent.
 */
class ProgressLine {
public:
    using Format = std::function<std::string(long long done, long long total, double seconds)>;

    ProgressLine(std::ostream& out, long long total, bool enabled, Format format = FormatProgress,
                 std::chrono::milliseconds showAfter = std::chrono::milliseconds(0));
    /** Ends a drawn line, so that a message after a failure starts on a line of its own. */
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    /** Counts one more finished frame; redraws at most ten times a second, and at the end. */
    void frameDone() { advance(1); }

    /** Counts `count` more units of work done. */
    void advance(long long count);

private:
    using Clock = std::chrono::steady_clock;

    std::ostream& out_;
    long long total_;
    bool enabled_;
    Format format_;
    std::chrono::milliseconds showAfter_;
    long long done_ = 0;
    bool drawn_ = false;
    std::size_t lastLength_ = 0;
    Clock::time_point start_;
    Clock::time_point lastDraw_;
};

}  // namespace volnaris
