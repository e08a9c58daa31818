#include "tools/TheoryLinesTool.h"

#include "marks/Marks.h"
#include "marks/TheoryLineMarks.h"

namespace volnaris {

TTheoryLinesTool::TTheoryLinesTool(const TSimulationState& state) : state_(state) {}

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
    return inputs;
}

const std::vector<TTheoryLine>& TTheoryLinesTool::Lines() const {
    TInputs now = InputsNow();
    if (madeFor_ != now) {
        lines_ = TheoryLines(state_);
        madeFor_ = std::move(now);
    }
    return lines_;
}

void TTheoryLinesTool::Paint(QPainter& painter) const {
    PaintTheoryLines(painter, Lines());
}

void TTheoryLinesTool::AddMarks(TMarks& marks) const {
    marks.TheoryLines = true;
}

}  // namespace volnaris
