#include "Wall.h"

namespace volnaris {
namespace {

/** num / den rounded to the nearest integer, halves up; den > 0. */
std::int64_t RoundedQuotient(std::int64_t num, std::int64_t den) {
    const std::int64_t twice = 2 * num + den;
    const std::int64_t q = twice / (2 * den);
    return (twice % (2 * den) != 0 && twice < 0) ? q - 1 : q;
}

}  // namespace

TImagePoint MirrorPoint(const TSegment& line, std::int32_t x, std::int32_t y) {
    const std::int64_t ax = std::int64_t{line.X2} - line.X1;
    const std::int64_t ay = std::int64_t{line.Y2} - line.Y1;
    const std::int64_t length2 = ax * ax + ay * ay;
    if (length2 == 0) {
        return {x, y};
    }
    // The point less twice its offset from the line along the normal (−ay, ax).
    const std::int64_t offset = WallSide(line, x, y);
    return {static_cast<std::int32_t>(x + RoundedQuotient(-2 * offset * -ay, length2)),
            static_cast<std::int32_t>(y + RoundedQuotient(-2 * offset * ax, length2))};
}

}  // namespace volnaris
