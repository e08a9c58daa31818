/*
 * Keeps no segment of its own: both methods ask the base class's Segment() on each call, so an
 * unplaced ruler paints nothing and empties marks.Ruler.
 */
#include "tools/RulerTool.h"

#include "SimulationState.h"
#include "marks/Marks.h"
#include "marks/RulerMarks.h"

namespace volnaris {

void TRulerTool::Paint(QPainter& painter) const {
    if (const std::optional<TSegment> segment = Segment()) {
        const TSimulationState& state = State();
        PaintRuler(painter, *segment, SelectedWavelength(state),
                   QSize(state.FieldWidth, state.FieldHeight));
    }
}

void TRulerTool::AddMarks(TMarks& marks) const {
    marks.Ruler = Segment();
}

}  // namespace volnaris
