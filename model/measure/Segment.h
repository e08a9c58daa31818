#pragma once

#include <cstdint>

namespace volnaris {

/** A point of the field in pixels; pixel (x, y) is centred on (x, y). */
struct TFieldPointF {
    double X = 0;
    double Y = 0;

    bool operator==(const TFieldPointF&) const = default;
};

/** A straight segment between two pixels of the field, from (X1, Y1) to (X2, Y2). */
struct TSegment {
    std::int32_t X1 = 0;
    std::int32_t Y1 = 0;
    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;

    bool operator==(const TSegment&) const = default;
};

/** The segment's length in pixels, centre to centre of its end pixels. */
double SegmentLength(const TSegment& segment);

}  // namespace volnaris
