#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/Clock.h"

namespace volnaris {

/**
 * The frame-rate readout's measurement, apart from any widget. Every other frame is a sampled
 * frame: its start is stamped, and the time from the previous sampled frame's start, two whole
 * frame periods, gives the rate, averaged with the previous sample, shown after its render.
 */
class TFrameRateMeter {
public:
    explicit TFrameRateMeter(platform::TClockFn now) : now_(std::move(now)) {}

    /** What the label shows for a still frame. */
    static QString StillCaption() { return QStringLiteral("Fps = 0.0"); }

    /** Call before rendering an animation frame, before anything else of it. */
    void AnimationFrameStarting();

    /**
     * Call after rendering any frame with sources. Returns the label's new text when this
     * animation frame took a sample.
     */
    std::optional<QString> FrameRendered(bool animationFrame);

private:
    platform::TClockFn now_;
    bool FrameParity = false;
    platform::TDateTime FpsStart = 0;
    double PrevFps = 0;
    std::optional<std::int64_t> pendingMs_;  ///< a sample taken at this frame's start
};

}  // namespace volnaris
