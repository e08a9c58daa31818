/*
 * Keeps a cached set of theory lines and lets a Shift press choose the second source of the pair.
 * Lines compares a snapshot of its inputs with the one the cache was made for, so a changed pick
 * reaches the lines through Wanted without an explicit reset.
 */
#include "tools/TheoryLinesTool.h"

#include "marks/Marks.h"
#include "marks/SourceRings.h"
#include "marks/TheoryLineMarks.h"

namespace volnaris {

TTheoryLinesTool::TTheoryLinesTool(const TSimulationState& state, TLinks links)
    : state_(state), links_(std::move(links)) {}

TTheoryLinesTool::TInputs TTheoryLinesTool::InputsNow() const {
    TInputs inputs;
    // Slots past the count keep what was deleted; they draw nothing and change nothing.
    for (int k = 1; k <= state_.SourceCount && k <= MaxSources; ++k) {
        inputs.Sources[k] = state_.Sources[k];
    }
    inputs.SourceCount = state_.SourceCount;
    inputs.Wall = state_.Wall;
    inputs.SelIndex = state_.SelIndex;
    inputs.FieldWidth = state_.FieldWidth;
    inputs.FieldHeight = state_.FieldHeight;
    inputs.Wanted = Wanted();
    inputs.HiddenRows = HiddenRows();
    return inputs;
}

const std::vector<TTheoryLine>& TTheoryLinesTool::Lines() const {
    TInputs now = InputsNow();
    // madeFor_ is empty at first, so the first call computes the lines. A new input of TheoryLines
    // must also enter TInputs, or the cache would outlive its change.
    if (madeFor_ != now) {
        lines_ = TheoryLines(state_, now.Wanted, now.HiddenRows);
        madeFor_ = std::move(now);
    }
    return lines_;
}

void TTheoryLinesTool::Paint(QPainter& painter) const {
    PaintTheoryLines(painter, state_, Lines(), Partner(),
                     links_.Around ? MarkedSegments(links_.Around()) : std::vector<TSegment>{},
                     HiddenRows());
}

void TTheoryLinesTool::AddMarks(TMarks& marks) const {
    marks.TheoryLines = true;
    marks.TheoryPartner = Wanted();
    marks.HiddenRows = HiddenRows();
}

int TTheoryLinesTool::Wanted() const {
    // The pick is ignored, not erased: made with source 1 of 4 selected, it gives 0 while source 2
    // is selected and holds again on return to 1, if there are still 4.
    const bool holds = picked_.Selected == state_.SelIndex && picked_.Count == state_.SourceCount;
    return holds ? picked_.Partner : 0;
}

int TTheoryLinesTool::PartnerAt(QPoint point) const {
    // The rings of close sources overlap: the one nearest the pointer is meant.
    constexpr int Reach = SourceRingRadius + 3;
    int nearest = 0;
    // One more than the squared reach, so that the strict comparison below still takes a point
    // exactly at Reach. Of equally near sources the lower slot wins.
    int least = Reach * Reach + 1;
    for (int k = 1; k <= state_.SourceCount; ++k) {
        const QPoint d = point - QPoint(state_.Sources[k].X, state_.Sources[k].Y);
        const int away = d.x() * d.x() + d.y() * d.y();
        if (away < least && TheoryPartner(state_, k) == k) {
            nearest = k;
            least = away;
        }
    }
    return nearest;
}

bool TTheoryLinesTool::Press(const TFieldPointer& pointer) {
    picking_ = false;
    if (pointer.Button != Qt::LeftButton || !pointer.Modifiers.testFlag(Qt::ShiftModifier)) {
        return false;
    }
    const int slot = PartnerAt(pointer.Point);
    if (slot == 0) {
        return false;  // any other press means what it did
    }
    picking_ = true;
    // Pressing the present partner is consumed but stores nothing, so a pair found by default
    // stays the default one.
    if (slot != Partner()) {
        picked_ = {state_.SelIndex, state_.SourceCount, slot};
        if (links_.Changed) {
            links_.Changed();
        }
    }
    return true;
}

bool TTheoryLinesTool::Move(const TFieldPointer&) {
    return picking_;
}

bool TTheoryLinesTool::Release(const TFieldPointer& pointer) {
    if (pointer.Button != Qt::LeftButton || !picking_) {
        return false;
    }
    picking_ = false;
    return true;
}

}  // namespace volnaris
