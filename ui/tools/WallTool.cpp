/*
 * Combines the base class's segment with the chosen end into a TWall. Painting and marks both go
 * through Wall(), so a segment that IsWallLine rejects, though it is being dragged, counts as no
 * wall for either.
 */
#include "tools/WallTool.h"

#include "SimulationState.h"
#include "SourceTable.h"
#include "marks/Marks.h"
#include "marks/WallMarks.h"

namespace volnaris {

std::optional<TWall> TWallTool::Wall() const {
    const std::optional<TSegment> segment = Segment();
    if (!segment || !IsWallLine(*segment)) {
        return std::nullopt;
    }
    return TWall{*segment, end_};
}

void TWallTool::Paint(QPainter& painter) const {
    if (const std::optional<TWall> wall = Wall()) {
        const TSimulationState& state = State();
        PaintWall(painter, *wall, MediumSide(wall->Line, UsedSources(state)),
                  QSize(state.FieldWidth, state.FieldHeight));
    }
}

void TWallTool::AddMarks(TMarks& marks) const {
    marks.Wall = Wall();
}

}  // namespace volnaris
