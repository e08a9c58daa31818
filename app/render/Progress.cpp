#include "Progress.h"

#include <cmath>
#include <cstdio>

namespace volnaris {

namespace {

constexpr int kBarWidth = 20;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

std::string clockTime(long long seconds) {
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    }
    return text;
}

}  // namespace

std::string formatProgress(int done, int total, double elapsedSeconds) {
    const int filled =
        total > 0 ? static_cast<int>(static_cast<long long>(done) * kBarWidth / total) : kBarWidth;
    std::string line(1, '[');
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    line += "]  ";
    line += std::to_string(done);
    line += '/';
    line += std::to_string(total);
    line += " frames  ";
    if (done > 0 && elapsedSeconds > 0) {
        const double fps = done / elapsedSeconds;
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.1f fps  ", fps);
        line += rate;
        line += clockTime(std::llround((total - done) / fps)) + " left";
    } else {
        line += "-- fps  --:-- left";
    }
    return line;
}

ProgressLine::ProgressLine(std::ostream& out, int total, bool enabled)
    : out_(out), total_(total), enabled_(enabled), start_(Clock::now()), lastDraw_(start_) {}

ProgressLine::~ProgressLine() {
    if (drawn_) {
        out_ << '\n' << std::flush;
    }
}

void ProgressLine::frameDone() {
    ++done_;
    if (!enabled_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (drawn_ && done_ < total_ && now - lastDraw_ < kRedrawInterval) {
        return;
    }
    const std::chrono::duration<double> elapsed = now - start_;
    std::string line = formatProgress(done_, total_, elapsed.count());
    const std::size_t length = line.size();
    if (length < lastLength_) {
        line.append(lastLength_ - length, ' ');  // cover what the longer line left behind
    }
    out_ << '\r' << line << std::flush;
    lastLength_ = length;
    lastDraw_ = now;
    drawn_ = true;
}

}  // namespace volnaris
