#include "tools/ScreenLineTool.h"

#include <algorithm>

#include "SimulationState.h"
#include "marks/Marks.h"
#include "marks/ScreenLineMarks.h"

namespace volnaris {
namespace {

// A press this close to an end, in field pixels, takes that end.
constexpr int EndReach = 5;

bool Near(QPoint point, std::int32_t x, std::int32_t y) {
    const QPoint d = point - QPoint(x, y);
    return d.x() * d.x() + d.y() * d.y() <= EndReach * EndReach;
}

}  // namespace

TScreenLineTool::TScreenLineTool(const TSimulationState& state) : state_(state) {}

void TScreenLineTool::SetOn(bool on) {
    on_ = on;
    if (!on) {
        held_ = THeld::None;
        Change(std::nullopt);
    }
}

void TScreenLineTool::SetSegment(std::optional<TSegment> segment) {
    held_ = THeld::None;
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
    held_ = THeld::None;
    drawing_ = false;
    if (!on_ || pointer.Button != Qt::LeftButton) {
        return false;
    }
    if (!segment_) {
        const QPoint start = OnField(pointer.Point);
        held_ = THeld::Second;
        drawing_ = true;
        Change(TSegment{start.x(), start.y(), start.x(), start.y()});
        return true;
    }
    // The end drawn on top, the second, wins where both are near.
    if (Near(pointer.Point, segment_->X2, segment_->Y2)) {
        held_ = THeld::Second;
    } else if (Near(pointer.Point, segment_->X1, segment_->Y1)) {
        held_ = THeld::First;
    }
    return held_ != THeld::None;
}

bool TScreenLineTool::Move(const TFieldPointer& pointer) {
    if (held_ == THeld::None || !on_ || !segment_) {
        held_ = THeld::None;
        return false;
    }
    MoveHeldEnd(OnField(pointer.Point));
    return true;
}

bool TScreenLineTool::Release(const TFieldPointer& pointer) {
    if (pointer.Button != Qt::LeftButton || held_ == THeld::None || !segment_) {
        return false;
    }
    MoveHeldEnd(OnField(pointer.Point));
    held_ = THeld::None;
    if (drawing_ && segment_->X1 == segment_->X2 && segment_->Y1 == segment_->Y2) {
        // Pressed and released on one pixel: no line, and the click is the field's.
        drawing_ = false;
        Change(std::nullopt);
        return false;
    }
    drawing_ = false;
    return true;
}

QPoint TScreenLineTool::OnField(QPoint point) const {
    return {std::clamp(point.x(), 0, std::max(state_.FieldWidth - 1, 0)),
            std::clamp(point.y(), 0, std::max(state_.FieldHeight - 1, 0))};
}

void TScreenLineTool::MoveHeldEnd(QPoint to) {
    TSegment moved = *segment_;
    if (held_ == THeld::First) {
        moved.X1 = to.x();
        moved.Y1 = to.y();
    } else {
        moved.X2 = to.x();
        moved.Y2 = to.y();
    }
    Change(moved);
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
