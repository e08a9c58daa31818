#pragma once

#include <QPoint>

#include "measure/Segment.h"

namespace volnaris {

struct TSimulationState;

/** One end of a segment the user holds: its first (X1, Y1) or its second (X2, Y2). */
enum class TSegmentEnd { None, First, Second };

/**
 * The end of `segment` that a press at `point` takes: one within a few field pixels; the second
 * where both are near, as it is drawn on top and a segment just drawn is taken up where it ended.
 */
TSegmentEnd EndAt(const TSegment& segment, QPoint point);

/** Where `end` of `segment` lies. */
QPoint EndPoint(const TSegment& segment, TSegmentEnd end);

/** `segment` with `end` moved to `to`. */
TSegment WithEnd(TSegment segment, TSegmentEnd end, QPoint to);

/** `point` moved onto the state's field, where a segment's ends must lie. */
QPoint OnField(QPoint point, const TSimulationState& state);

}  // namespace volnaris
