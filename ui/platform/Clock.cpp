/*
 * Reads the local clock as a day count and measures the distance between two such counts in
 * milliseconds.
 */
#include "Clock.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>

namespace volnaris::platform {
namespace {

constexpr double MilliSecondsPerDay = 86400000.0;
constexpr double UnixEpochDay = 25569.0;  // 1 January 1970 counted from 30 December 1899

std::int64_t ToMilliSeconds(TDateTime t) {
    return std::llrint(t * MilliSecondsPerDay);
}

}  // namespace

TDateTime Now() {
    const QDateTime now = QDateTime::currentDateTime();
    // The UTC offset, in seconds, makes the time local: noon on 1 January 1970 becomes 25569.5.
    const double localMs =
        static_cast<double>(now.toMSecsSinceEpoch()) + now.offsetFromUtc() * 1000.0;
    return UnixEpochDay + localMs / MilliSecondsPerDay;
}

std::int64_t MilliSecondsBetween(TDateTime now, TDateTime then) {
    return std::llabs(ToMilliSeconds(now) - ToMilliSeconds(then));
}

}  // namespace volnaris::platform
