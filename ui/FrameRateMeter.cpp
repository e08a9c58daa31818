#include "FrameRateMeter.h"

#include <cmath>

namespace volnaris {

void TFrameRateMeter::AnimationFrameStarting() {
    if (!FrameParity) {
        return;
    }
    // A sampled frame: its start closes two whole frame periods since the last one's start.
    const platform::TDateTime now = now_();
    pendingMs_ = platform::MilliSecondsBetween(now, FpsStart);
    FpsStart = now;
}

std::optional<QString> TFrameRateMeter::FrameRendered(bool animationFrame) {
    std::optional<QString> caption;
    if (animationFrame && pendingMs_) {
        const std::int64_t e = *pendingMs_;
        pendingMs_.reset();
        if (e == 0) {
            caption = QStringLiteral("Fps = inf");
        } else {
            const double rate = 2000.0 / static_cast<double>(e);
            const double shown = (rate + PrevFps) / 2;
            caption = e <= 100 ? QString::asprintf("Fps = %lld", std::llrint(shown))
                               : QString::asprintf("Fps = %.1f", shown);
            PrevFps = rate;
        }
    }
    // Still frames flip it too, which shifts the frames that take samples.
    FrameParity = !FrameParity;
    return caption;
}

}  // namespace volnaris
