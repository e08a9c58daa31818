#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace volnaris {

/** "[#####...............]  6/24 frames  35.2 fps  0:01 left" */
std::string formatProgress(int done, int total, double elapsedSeconds);

/**
 * A status line on a terminal, redrawn in place with '\r' as frames are finished and ended
 * with a newline. When disabled it writes nothing at all.
 */
class ProgressLine {
public:
    ProgressLine(std::ostream& out, int total, bool enabled);
    /** Ends a drawn line, so that a message after a failure starts on a line of its own. */
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    /** Counts one more finished frame; redraws at most ten times a second, and at the end. */
    void frameDone();

private:
    using Clock = std::chrono::steady_clock;

    std::ostream& out_;
    int total_;
    bool enabled_;
    int done_ = 0;
    bool drawn_ = false;
    std::size_t lastLength_ = 0;
    Clock::time_point start_;
    Clock::time_point lastDraw_;
};

}  // namespace volnaris
