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
    inputs.SelIndex = state_.SelIndex;
    inputs.FieldWidth = state_.FieldWidth;
    inputs.FieldHeight = state_.FieldHeight;
    inputs.Wanted = wanted_;
    inputs.HiddenRows = HiddenRows();
    return inputs;
}

const std::vector<TTheoryLine>& TTheoryLinesTool::Lines() const {
    TInputs now = InputsNow();
    if (madeFor_ != now) {
        lines_ = TheoryLines(state_, wanted_, now.HiddenRows);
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
    marks.TheoryPartner = wanted_;
    marks.HiddenRows = HiddenRows();
}

bool TTheoryLinesTool::Press(const TFieldPointer& pointer) {
    picking_ = false;
    if (!on_ || pointer.Button != Qt::LeftButton ||
        !pointer.Modifiers.testFlag(Qt::ShiftModifier)) {
        return false;
    }
    const int slot = SourceRingAt(state_, pointer.Point);
    // Only a source that can pair with the selected one; any other press means what it did.
    if (slot == 0 || TheoryPartner(state_, slot) != slot) {
        return false;
    }
    picking_ = true;
    if (slot != Partner()) {
        wanted_ = slot;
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
