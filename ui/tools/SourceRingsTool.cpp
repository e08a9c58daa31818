/*
 * Lets a source be dragged by its ring. Press records the slot, the press point and the source's
 * position in drag_, Move passes new positions to the mover's callback, and Release reports the
 * drop. The state is held by const reference, so changes to the table go through the mover.
 */
#include "tools/SourceRingsTool.h"

#include <algorithm>

#include "Limits.h"
#include "SimulationState.h"
#include "WindowState.h"
#include "marks/Marks.h"
#include "marks/SourceRings.h"

namespace volnaris {

TSourceRingsTool::TSourceRingsTool(const TSimulationState& state, const TWindowState& window,
                                   TSourceMover mover)
    : state_(state), window_(window), mover_(std::move(mover)) {}

bool TSourceRingsTool::Shown() const {
    return window_.ShowSources;
}

void TSourceRingsTool::Paint(QPainter& painter) const {
    TMarks rings;
    rings.Sources = true;
    PaintMarks(painter, state_, rings);
}

void TSourceRingsTool::AddMarks(TMarks& marks) const {
    marks.Sources = true;
}

bool TSourceRingsTool::Press(const TFieldPointer& pointer) {
    drag_ = {};
    if (pointer.Button != Qt::LeftButton || !window_.ShowSources) {
        return false;
    }
    const int slot = SourceRingAt(state_, pointer.Point);
    if (slot == 0) {
        return false;
    }
    const TSource& s = state_.Sources[slot];
    drag_ = {slot, pointer.Point, {s.X, s.Y}, false};
    return true;
}

bool TSourceRingsTool::Move(const TFieldPointer& pointer) {
    if (!window_.ShowSources) {
        drag_ = {};  // the rings were switched off under the pointer
    }
    if (drag_.Slot == 0) {
        return false;
    }
    // Applies just until the pointer first leaves the press point. Coming back to it later is
    // still part of the drag and puts the source back where it started.
    if (!drag_.Moved && pointer.Point == drag_.Press) {
        return true;
    }
    drag_.Moved = true;
    // The source keeps its place under the pointer: it moves as far as the pointer has.
    const QPoint target = drag_.Start + pointer.Point - drag_.Press;
    mover_.Move(drag_.Slot, {std::clamp(target.x(), CoordinateRange.Min, CoordinateRange.Max),
                             std::clamp(target.y(), CoordinateRange.Min, CoordinateRange.Max)});
    return true;
}

bool TSourceRingsTool::Release(const TFieldPointer& pointer) {
    if (pointer.Button != Qt::LeftButton || drag_.Slot == 0 || !window_.ShowSources) {
        return false;
    }
    // The drag is copied and cleared before the callback runs, so the tool holds nothing by then.
    // A slot above SourceCount, as after a deletion during the drag, is not reported as dropped.
    const TDrag drag = drag_;
    drag_ = {};
    if (!drag.Moved || drag.Slot > state_.SourceCount) {
        return false;
    }
    mover_.Dropped(drag.Slot);
    return true;
}

}  // namespace volnaris
