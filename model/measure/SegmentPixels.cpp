#include "SegmentPixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace volnaris {
namespace {

/** floor(numerator / denominator) for a positive denominator. */
std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    return quotient * denominator > numerator ? quotient - 1 : quotient;
}

/**
 * The pixel nearest to from + delta·step/steps. A point halfway between two pixels goes to the
 * one with the larger coordinate: the rule depends only on where the point is, not on which end
 * the segment starts from, so a segment and its reverse pass the same pixels.
 */
std::int32_t nearestPixel(std::int32_t from, std::int32_t delta, std::int64_t step,
                          std::int64_t steps) {
    // floor(from + delta·step/steps + 1/2) in integers: exact for every field coordinate.
    const std::int64_t twice = 2 * (static_cast<std::int64_t>(from) * steps + delta * step) + steps;
    return static_cast<std::int32_t>(floorDivide(twice, 2 * steps));
}

}  // namespace

std::vector<TProbePoint> SegmentPixels(const TSegment& segment) {
    const std::int32_t dx = segment.X2 - segment.X1;
    const std::int32_t dy = segment.Y2 - segment.Y1;
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    std::vector<TProbePoint> pixels;
    pixels.reserve(static_cast<std::size_t>(steps) + 1);
    if (steps == 0) {
        pixels.push_back({segment.X1, segment.Y1});
        return pixels;
    }
    for (std::int64_t i = 0; i <= steps; ++i) {
        pixels.push_back(
            {nearestPixel(segment.X1, dx, i, steps), nearestPixel(segment.Y1, dy, i, steps)});
    }
    return pixels;
}

}  // namespace volnaris
