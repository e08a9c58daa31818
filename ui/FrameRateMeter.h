#pragma once

#include <QString>
#include <optional>

#include "platform/Clock.h"

namespace volnaris {

/**
 * The frame-rate readout's measurement, apart from any widget: every other animation frame
 * stamps a start, the next one takes a sample, and the label's text follows from it.
 */
class TFrameRateMeter {
public:
    explicit TFrameRateMeter(platform::TClockFn now) : now_(std::move(now)) {}

    /** What the label shows for a still frame. */
    static QString StillCaption() { return QStringLiteral("Fps = 0.0"); }

    /** Call before rendering an animation frame. */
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
};

}  // namespace volnaris
