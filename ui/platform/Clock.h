#pragma once

#include <cstdint>
#include <functional>

namespace volnaris::platform {

/** A local date and time as days since 30 December 1899, the fraction being the time of day. */
using TDateTime = double;

/** Gives the current local date and time; tests put a clock of their own in its place. */
using TClockFn = std::function<TDateTime()>;

/** The current local date and time. */
TDateTime Now();

/** Whole milliseconds between two date-times: each rounded to whole milliseconds, never negative.
 */
std::int64_t MilliSecondsBetween(TDateTime now, TDateTime then);

}  // namespace volnaris::platform
