/*
 * Hit-tests, reads, moves and bounds the two ends of a segment, as free functions that keep no
 * state and return new values.
 */
#include "tools/SegmentEnds.h"

#include <algorithm>

#include "SimulationState.h"

namespace volnaris {
namespace {

// A press this close to an end, in field pixels, takes that end.
constexpr int EndReach = 5;

bool Near(QPoint point, QPoint end) {
    // Squares are compared, so no root is needed, and the limit itself counts: an offset of (3, 4)
    // gives 25 and is near, (4, 4) gives 32 and is not.
    const QPoint d = point - end;
    return d.x() * d.x() + d.y() * d.y() <= EndReach * EndReach;
}

}  // namespace

TSegmentEnd EndAt(const TSegment& segment, QPoint point) {
    if (Near(point, EndPoint(segment, TSegmentEnd::Second))) {
        return TSegmentEnd::Second;
    }
    if (Near(point, EndPoint(segment, TSegmentEnd::First))) {
        return TSegmentEnd::First;
    }
    return TSegmentEnd::None;
}

QPoint EndPoint(const TSegment& segment, TSegmentEnd end) {
    return end == TSegmentEnd::First ? QPoint(segment.X1, segment.Y1)
                                     : QPoint(segment.X2, segment.Y2);
}

TSegment WithEnd(TSegment segment, TSegmentEnd end, QPoint to) {
    if (end == TSegmentEnd::First) {
        segment.X1 = to.x();
        segment.Y1 = to.y();
    } else {
        segment.X2 = to.x();
        segment.Y2 = to.y();
    }
    return segment;
}

QPoint OnField(QPoint point, const TSimulationState& state) {
    // The inner max keeps the upper bound from falling below 0 on a field of zero size, as
    // std::clamp needs ordered bounds.
    return {std::clamp(point.x(), 0, std::max(state.FieldWidth - 1, 0)),
            std::clamp(point.y(), 0, std::max(state.FieldHeight - 1, 0))};
}

}  // namespace volnaris
