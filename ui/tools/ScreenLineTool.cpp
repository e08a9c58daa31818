#include "tools/ScreenLineTool.h"

#include "SimulationState.h"
#include "marks/Marks.h"
#include "marks/ScreenLineMarks.h"
#include "tools/SegmentEnds.h"

namespace volnaris {

TScreenLineTool::TScreenLineTool(const TSimulationState& state) : state_(state) {}

void TScreenLineTool::SetOn(bool on) {
    on_ = on;
    if (!on) {
        held_ = TSegmentEnd::None;
        Change(std::nullopt);
    }
}

void TScreenLineTool::SetSegment(std::optional<TSegment> segment) {
    held_ = TSegmentEnd::None;
    Change(segment);
}

bool TScreenLineTool::Shown() const {
    return segment_.has_value();
}

void TScreenLineTool::Paint(QPainter& painter) const {
    if (segment_) {
        PaintScreenLine(painter, *segment_);
    }
}

void TScreenLineTool::AddMarks(TMarks& marks) const {
    marks.ScreenLine = segment_;
}

bool TScreenLineTool::Press(const TFieldPointer& pointer) {
    held_ = TSegmentEnd::None;
    drawing_ = false;
    if (!on_ || pointer.Button != Qt::LeftButton) {
        return false;
    }
    if (!segment_) {
        const QPoint start = OnField(pointer.Point, state_);
        held_ = TSegmentEnd::Second;
        drawing_ = true;
        Change(TSegment{start.x(), start.y(), start.x(), start.y()});
        return true;
    }
    held_ = EndAt(*segment_, pointer.Point);
    return held_ != TSegmentEnd::None;
}

bool TScreenLineTool::Move(const TFieldPointer& pointer) {
    if (held_ == TSegmentEnd::None || !on_ || !segment_) {
        held_ = TSegmentEnd::None;
        return false;
    }
    Change(WithEnd(*segment_, held_, OnField(pointer.Point, state_)));
    return true;
}

bool TScreenLineTool::Release(const TFieldPointer& pointer) {
    if (pointer.Button != Qt::LeftButton || held_ == TSegmentEnd::None || !segment_) {
        return false;
    }
    Change(WithEnd(*segment_, held_, OnField(pointer.Point, state_)));
    held_ = TSegmentEnd::None;
    if (drawing_ && segment_->X1 == segment_->X2 && segment_->Y1 == segment_->Y2) {
        // Pressed and released on one pixel: no line, and the click is the field's.
        drawing_ = false;
        Change(std::nullopt);
        return false;
    }
    drawing_ = false;
    return true;
}

void TScreenLineTool::Change(std::optional<TSegment> segment) {
    if (segment == segment_) {
        return;
    }
    segment_ = segment;
    if (OnChanged) {
        OnChanged();
    }
}

}  // namespace volnaris
