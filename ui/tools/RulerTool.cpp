#include "tools/RulerTool.h"

#include "SimulationState.h"
#include "marks/Marks.h"
#include "marks/RulerMarks.h"
#include "tools/SegmentEnds.h"

namespace volnaris {

TRulerTool::TRulerTool(const TSimulationState& state, std::function<void()> changed)
    : state_(state), changed_(std::move(changed)) {}

void TRulerTool::SetOn(bool on) {
    on_ = on;
    held_ = TSegmentEnd::None;
    if (!on && segment_) {
        segment_.reset();
        Changed();
    }
}

void TRulerTool::SetSegment(std::optional<TSegment> segment) {
    segment_ = segment;
    held_ = TSegmentEnd::None;
    Changed();
}

void TRulerTool::Paint(QPainter& painter) const {
    if (segment_) {
        PaintRuler(painter, *segment_, SelectedWavelength(state_),
                   QSize(state_.FieldWidth, state_.FieldHeight));
    }
}

void TRulerTool::AddMarks(TMarks& marks) const {
    marks.Ruler = segment_;
}

void TRulerTool::Changed() {
    if (changed_) {
        changed_();
    }
}

bool TRulerTool::Press(const TFieldPointer& pointer) {
    held_ = TSegmentEnd::None;
    placing_ = false;
    if (!on_ || pointer.Button != Qt::LeftButton) {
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

bool TRulerTool::Move(const TFieldPointer& pointer) {
    if (!on_) {
        held_ = TSegmentEnd::None;  // switched off under the pointer
    }
    if (held_ == TSegmentEnd::None) {
        return false;
    }
    // An end keeps its place under the pointer: it moves as far as the pointer has.
    const QPoint point = OnField(start_ + pointer.Point - press_, state_);
    if (placing_ && point == start_) {
        return true;  // not yet a drag
    }
    placing_ = false;
    const TSegment moved = WithEnd(
        segment_.value_or(TSegment{start_.x(), start_.y(), start_.x(), start_.y()}), held_, point);
    if (moved != segment_) {
        segment_ = moved;
        Changed();
    }
    return true;
}

bool TRulerTool::Release(const TFieldPointer& pointer) {
    if (pointer.Button != Qt::LeftButton || held_ == TSegmentEnd::None) {
        return false;
    }
    const bool placing = placing_;
    held_ = TSegmentEnd::None;
    placing_ = false;
    // A press that never moved places nothing: it was a click.
    return !placing;
}

}  // namespace volnaris
