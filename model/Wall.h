#pragma once

#include <cstdint>

#include "measure/Segment.h"

namespace volnaris {

/** What a wave does where it meets the wall. */
enum class TWallEnd {
    Fixed,      ///< the medium is held there: the reflected wave comes back inverted
    Free,       ///< the medium is free there: it comes back as it went
    Absorbing,  ///< nothing comes back
};

/**
 * A straight wall along the whole line through two pixels, not only between them. The medium
 * lies on the side of the first source off the line (on either side when none is); beyond the
 * line it is at rest, and so is the line itself at a fixed end, which holds it. Each source in
 * the medium is joined by its mirror image.
 */
struct TWall {
    TSegment Line;
    TWallEnd End = TWallEnd::Fixed;

    bool operator==(const TWall&) const = default;
};

/** Whether the line is one: its two ends differ. */
inline bool IsWallLine(const TSegment& line) {
    return line.X1 != line.X2 || line.Y1 != line.Y2;
}

/**
 * Twice the signed area of the triangle of the line's ends and (x, y): positive on one side,
 * negative on the other, 0 on the line. Exact for any coordinates within ±2^20.
 */
inline std::int64_t WallSide(const TSegment& line, std::int64_t x, std::int64_t y) {
    const std::int64_t ax = std::int64_t{line.X2} - line.X1;
    const std::int64_t ay = std::int64_t{line.Y2} - line.Y1;
    return ax * (y - line.Y1) - ay * (x - line.X1);
}

/** The sign the medium's side gives WallSide: ±1. */
template <class SourceRange>
int MediumSide(const TSegment& line, const SourceRange& sources) {
    for (const auto& s : sources) {
        const std::int64_t side = WallSide(line, s.X, s.Y);
        if (side != 0) {
            return side > 0 ? 1 : -1;
        }
    }
    return 1;
}

/**
 * Whether (x, y) lies in the medium: on `side` of the line, or on the line itself unless the
 * line is held at rest (a fixed end).
 */
inline bool InMedium(const TSegment& line, int side, bool lineAtRest, std::int64_t x,
                     std::int64_t y) {
    const std::int64_t c = WallSide(line, x, y) * side;
    return lineAtRest ? c > 0 : c >= 0;
}

/** A pixel position of a mirror image. */
struct TImagePoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

/**
 * The mirror image of (x, y) in the wall's line, on whole pixels as every source is: exact when
 * the line runs along a row, a column or a diagonal, else rounded to the nearest pixel (halves
 * up).
 */
TImagePoint MirrorPoint(const TSegment& line, std::int32_t x, std::int32_t y);

}  // namespace volnaris
