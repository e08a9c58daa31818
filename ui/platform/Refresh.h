#pragma once

#include <functional>

class QWidget;

namespace volnaris::platform {

/** Milliseconds on a clock that never jumps; tests put a clock of their own in its place. */
using TSteadyClockFn = std::function<double()>;

/** Milliseconds since some fixed moment, from the system's monotonic clock. */
double SteadyMilliseconds();

/** How often a window's screen refreshes, in hertz; tests put a rate of their own in its place. */
using TRefreshRateFn = std::function<double(const QWidget* window)>;

/** The refresh rate of the screen `window` is on; 60 Hz when the screen reports none. */
double ScreenRefreshRate(const QWidget* window);

}  // namespace volnaris::platform
