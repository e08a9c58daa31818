/*
 * Gives a segment's straight-line length through hypot; coinciding ends give 0.
 */
#include "Segment.h"

#include <cmath>

namespace volnaris {

double SegmentLength(const TSegment& segment) {
    return std::hypot(static_cast<double>(segment.X2 - segment.X1),
                      static_cast<double>(segment.Y2 - segment.Y1));
}

}  // namespace volnaris
