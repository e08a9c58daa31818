/*
 * Paces animation frames on a fixed grid of slots, so that small delays do not add up. Start
 * anchors the grid, and MsToNextFrame anchors it again when the period changes.
 */
#include "FramePacer.h"

#include <algorithm>
#include <cmath>

namespace volnaris {

namespace {

double SlotMs(double refreshHz, int refreshesPerFrame) {
    return 1000.0 * std::max(1, refreshesPerFrame) / refreshHz;
}

}  // namespace

void TFramePacer::Start(double refreshHz, int refreshesPerFrame) {
    periodMs_ = SlotMs(refreshHz, refreshesPerFrame);
    startMs_ = now_();
    nextSlot_ = 0;
}

int TFramePacer::MsToNextFrame(double refreshHz, int refreshesPerFrame) {
    const double now = now_();
    const double period = SlotMs(refreshHz, refreshesPerFrame);
    if (period != periodMs_) {
        periodMs_ = period;
        startMs_ = now;
        nextSlot_ = 0;
    }
    // Never twice in one slot, and never a slot that has already gone by.
    const auto passed = static_cast<std::int64_t>(std::floor((now - startMs_) / periodMs_));
    // At 60 Hz with slot 1 served, a frame ending 40 ms after the start has passed = 2, so slot 3
    // is due at 50 ms and the result is 10.
    nextSlot_ = std::max(nextSlot_ + 1, passed + 1);
    const double due = startMs_ + static_cast<double>(nextSlot_) * periodMs_;
    return std::max(0, static_cast<int>(std::lround(due - now)));
}

}  // namespace volnaris
