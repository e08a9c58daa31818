#include "FrameRateMeter.h"

#include <cmath>

namespace volnaris {

void TFrameRateMeter::AnimationFrameStarting() {
    if (FrameParity) {
        FpsStart = now_();
    }
}

std::optional<QString> TFrameRateMeter::FrameRendered(bool animationFrame) {
    std::optional<QString> caption;
    if (animationFrame && !FrameParity) {
        const std::int64_t e = platform::MilliSecondsBetween(now_(), FpsStart);
        if (e == 0) {
            caption = QStringLiteral("Fps = inf");
        } else {
            const double rate = 1000.0 / static_cast<double>(e);
            const double shown = (rate + PrevFps) / 2;
            caption = e <= 100 ? QString::asprintf("Fps = %lld", std::llrint(shown))
                               : QString::asprintf("Fps = %.1f", shown);
            PrevFps = rate;
        }
    }
    // Still frames flip it too, which shifts the frames that start and take samples.
    FrameParity = !FrameParity;
    return caption;
}

}  // namespace volnaris
