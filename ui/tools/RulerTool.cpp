#include "tools/RulerTool.h"

#include <algorithm>

#include "SimulationState.h"
#include "marks/Marks.h"
#include "marks/RulerMarks.h"

namespace volnaris {
namespace {

// A press this close to an end, in field pixels, takes that end.
constexpr int EndReach = 5;

bool Near(QPoint point, std::int32_t x, std::int32_t y) {
    const QPoint d = point - QPoint(x, y);
    return d.x() * d.x() + d.y() * d.y() <= EndReach * EndReach;
}

}  // namespace

TRulerTool::TRulerTool(const TSimulationState& state, std::function<void()> changed)
    : state_(state), changed_(std::move(changed)) {}

void TRulerTool::SetOn(bool on) {
    on_ = on;
    held_ = THeld::Nothing;
    if (!on && segment_) {
        segment_.reset();
        Changed();
    }
}

void TRulerTool::SetSegment(std::optional<TSegment> segment) {
    segment_ = segment;
    held_ = THeld::Nothing;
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

QPoint TRulerTool::OnField(QPoint point) const {
    return {std::clamp(point.x(), 0, std::max(state_.FieldWidth - 1, 0)),
            std::clamp(point.y(), 0, std::max(state_.FieldHeight - 1, 0))};
}

void TRulerTool::Changed() {
    if (changed_) {
        changed_();
    }
}

bool TRulerTool::Press(const TFieldPointer& pointer) {
    held_ = THeld::Nothing;
    if (!on_ || pointer.Button != Qt::LeftButton) {
        return false;
    }
    // The second end first: a ruler just placed is usually taken up again where it ended.
    if (segment_ && Near(pointer.Point, segment_->X2, segment_->Y2)) {
        held_ = THeld::SecondEnd;
        start_ = {segment_->X2, segment_->Y2};
    } else if (segment_ && Near(pointer.Point, segment_->X1, segment_->Y1)) {
        held_ = THeld::FirstEnd;
        start_ = {segment_->X1, segment_->Y1};
    } else if (!segment_) {
        held_ = THeld::Placing;
        start_ = OnField(pointer.Point);
    } else {
        return false;
    }
    press_ = pointer.Point;
    return true;
}

bool TRulerTool::Move(const TFieldPointer& pointer) {
    if (!on_) {
        held_ = THeld::Nothing;  // switched off under the pointer
    }
    if (held_ == THeld::Nothing) {
        return false;
    }
    // An end keeps its place under the pointer: it moves as far as the pointer has.
    const QPoint point = OnField(start_ + pointer.Point - press_);
    TSegment moved = segment_.value_or(TSegment{start_.x(), start_.y(), start_.x(), start_.y()});
    if (held_ == THeld::FirstEnd) {
        moved.X1 = point.x();
        moved.Y1 = point.y();
    } else {
        moved.X2 = point.x();
        moved.Y2 = point.y();
    }
    if (held_ == THeld::Placing && point == start_) {
        return true;  // not yet a drag
    }
    if (held_ == THeld::Placing) {
        held_ = THeld::SecondEnd;
    }
    if (moved != segment_) {
        segment_ = moved;
        Changed();
    }
    return true;
}

bool TRulerTool::Release(const TFieldPointer& pointer) {
    if (pointer.Button != Qt::LeftButton || held_ == THeld::Nothing) {
        return false;
    }
    const bool placing = held_ == THeld::Placing;
    held_ = THeld::Nothing;
    // A press that never moved places nothing: it was a click.
    return !placing;
}

}  // namespace volnaris
