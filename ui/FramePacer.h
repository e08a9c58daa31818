#pragma once

#include <cstdint>

#include "platform/Refresh.h"

namespace volnaris {

/**
 * When the animation's next frame is due: once every `refreshesPerFrame` refreshes of the screen
 * (1 at full speed, 4 for a quarter of it), at the slots counted from the start of the animation.
 * A frame that ends after its slot is followed by the next slot still ahead; slots passed
 * meanwhile are skipped, since no screen could show them.
 */
class TFramePacer {
public:
    explicit TFramePacer(platform::TSteadyClockFn now) : now_(std::move(now)) {}

    /** Starts counting slots now; the first frame is due at once. */
    void Start(double refreshHz, int refreshesPerFrame = 1);

    /**
     * After a frame: whole milliseconds from now to the next slot at `refreshHz` (which may
     * have changed with the screen the window is on) and the speed: when either changed, the
     * slots are counted anew from now.
     */
    int MsToNextFrame(double refreshHz, int refreshesPerFrame = 1);

private:
    platform::TSteadyClockFn now_;
    double periodMs_ = 1000.0 / 60;
    double startMs_ = 0;
    std::int64_t nextSlot_ = 0;
};

}  // namespace volnaris
