/*
 * Hands the base class's current segment to the painter and to the marks; while none is placed
 * nothing is painted and marks.ScreenLine is emptied.
 */
#include "tools/ScreenLineTool.h"

#include "marks/Marks.h"
#include "marks/ScreenLineMarks.h"

namespace volnaris {

void TScreenLineTool::Paint(QPainter& painter) const {
    if (const std::optional<TSegment> segment = Segment()) {
        PaintScreenLine(painter, *segment);
    }
}

void TScreenLineTool::AddMarks(TMarks& marks) const {
    marks.ScreenLine = Segment();
}

}  // namespace volnaris
