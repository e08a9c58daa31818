/*
 * Draws a one-line status that is rewritten in place while work goes on. ProgressLine counts
 * finished units and, in advance, decides whether a redraw is due; the text itself comes from its
 * Format function, for which FormatProgress and FormatStepping are the two given here. Both build
 * on Bar and ClockTime and estimate the time left from the average rate since the start.
 */
#include "Progress.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace volnaris {

namespace {

constexpr int kBarWidth = 20;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// Hours appear only from 3600 seconds on: 75 gives 1:15, 3725 gives 1:02:05.
std::string ClockTime(long long seconds) {
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    }
    return text;
}

std::string Bar(long long done, long long total) {
    // Integer division rounds down, so the last cell fills only when done reaches total: 6 of 24
    // gives 6 * 20 / 24 = 5 cells. A total of zero shows a full bar and avoids dividing by zero.
    const int filled = total > 0 ? static_cast<int>(done * kBarWidth / total) : kBarWidth;
    std::string line(1, '[');
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    line += ']';
    return line;
}

}  // namespace

std::string FormatProgress(long long done, long long total, double elapsedSeconds) {
    std::string line = Bar(done, total) + "  ";
    line += std::to_string(done);
    line += '/';
    line += std::to_string(total);
    line += " frames  ";
    // Without a finished unit or measurable time there is no rate to divide by, so dashes take the
    // place of the numbers.
    if (done > 0 && elapsedSeconds > 0) {
        const double fps = static_cast<double>(done) / elapsedSeconds;
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.1f fps  ", fps);
        line += rate;
        line += ClockTime(std::llround(static_cast<double>(total - done) / fps)) + " left";
    } else {
        line += "-- fps  --:-- left";
    }
    return line;
}

std::string FormatStepping(long long done, long long total, double elapsedSeconds,
                           long long targetFrame) {
    std::string line = "stepping to frame " + std::to_string(targetFrame) + "  " +
                       Bar(done, total) + "  " +
                       std::to_string(total > 0 ? done * 100 / total : 100) + "%  ";
    if (done > 0 && elapsedSeconds > 0) {
        const double rate = static_cast<double>(done) / elapsedSeconds;
        line += ClockTime(std::llround(static_cast<double>(total - done) / rate)) + " left";
    } else {
        line += "--:-- left";
    }
    return line;
}

ProgressLine::ProgressLine(std::ostream& out, long long total, bool enabled, Format format,
                           std::chrono::milliseconds showAfter)
    : out_(out),
      total_(total),
      enabled_(enabled),
      format_(std::move(format)),
      showAfter_(showAfter),
      start_(Clock::now()),
      lastDraw_(start_) {}

ProgressLine::~ProgressLine() {
    if (drawn_) {
        out_ << '\n' << std::flush;
    }
}

void ProgressLine::advance(long long count) {
    done_ += count;
    if (!enabled_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    // The first draw skips the redraw interval because drawn_ is still false, and the last one
    // because done_ has reached total_; showAfter_ holds back even the last.
    if (now - start_ < showAfter_ ||
        (drawn_ && done_ < total_ && now - lastDraw_ < kRedrawInterval)) {
        return;
    }
    const std::chrono::duration<double> elapsed = now - start_;
    std::string line = format_(done_, total_, elapsed.count());
    const std::size_t length = line.size();
    if (length < lastLength_) {
        line.append(lastLength_ - length, ' ');  // cover what the longer line left behind
    }
    out_ << '\r' << line << std::flush;
    // The length without padding is enough, since the cells beyond it are now blank.
    lastLength_ = length;
    lastDraw_ = now;
    drawn_ = true;
}

}  // namespace volnaris
