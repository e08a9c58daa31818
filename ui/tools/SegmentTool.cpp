/*
 * Runs the drag of a segment as a small state machine: Press picks the end to hold, Move shifts it
 * and Release lets it go. The segment is replaced through Change alone, which tells the listener.
 */
#include "tools/SegmentTool.h"

#include "SimulationState.h"

namespace volnaris {

TSegmentTool::TSegmentTool(const TSimulationState& state, std::function<void()> changed)
    : state_(state), changed_(std::move(changed)) {}

void TSegmentTool::SetSegment(std::optional<TSegment> segment) {
    held_ = TSegmentEnd::None;
    placing_ = false;
    Change(segment);
}

void TSegmentTool::Switched(bool on) {
    held_ = TSegmentEnd::None;
    placing_ = false;
    if (!on) {
        Change(std::nullopt);
    }
}

void TSegmentTool::Change(std::optional<TSegment> segment) {
    // An equal segment is not announced. The new one is stored before the call, so a listener that
    // reads Segment() sees it.
    if (segment == segment_) {
        return;
    }
    segment_ = segment;
    if (changed_) {
        changed_();
    }
}

bool TSegmentTool::Press(const TFieldPointer& pointer) {
    held_ = TSegmentEnd::None;
    placing_ = false;
    if (pointer.Button != Qt::LeftButton) {
        return false;
    }
    if (!segment_) {
        held_ = TSegmentEnd::Second;
        placing_ = true;
        start_ = OnField(pointer.Point, state_);
    } else if ((held_ = EndAt(*segment_, pointer.Point)) != TSegmentEnd::None) {
        start_ = EndPoint(*segment_, held_);
    } else {
        return false;
    }
    press_ = pointer.Point;
    return true;
}

bool TSegmentTool::Move(const TFieldPointer& pointer) {
    if (held_ == TSegmentEnd::None) {
        return false;
    }
    // The end moves by the pointer's offset from the press: an end at (100, 50) gripped at (103,
    // 51) and pulled to (113, 51) lands on (110, 50).
    const QPoint point = OnField(start_ + pointer.Point - press_, state_);
    if (placing_ && point == start_) {
        return true;  // not yet a drag
    }
    placing_ = false;
    Change(WithEnd(segment_.value_or(TSegment{start_.x(), start_.y(), start_.x(), start_.y()}),
                   held_, point));
    return true;
}

bool TSegmentTool::Release(const TFieldPointer& pointer) {
    if (pointer.Button != Qt::LeftButton || held_ == TSegmentEnd::None) {
        return false;
    }
    // Where the pointer lets go counts as its last move.
    TSegmentTool::Move({pointer.Point, Qt::NoButton, pointer.Modifiers});
    // Read after the last move, which clears placing_ if it has left the start; resetting the flag
    // first would turn clicks into placed segments.
    const bool placing = placing_;
    held_ = TSegmentEnd::None;
    placing_ = false;
    // A press that never moved places nothing: it was a click.
    return !placing;
}

}  // namespace volnaris
