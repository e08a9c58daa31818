#pragma once

#include <optional>

#include "Wall.h"
#include "tools/SegmentTool.h"

namespace volnaris {

/**
 * "Стенка": a straight wall drawn on the field like the ruler, through the two pixels its ends
 * are dragged to, with the end chosen in the menu. The window makes it the state's wall.
 */
class TWallTool : public TSegmentTool {
public:
    using TSegmentTool::TSegmentTool;

    /** What a wave does at the wall; kept while no wall is drawn. */
    TWallEnd End() const { return end_; }
    void SetEnd(TWallEnd end) { end_ = end; }
    /** The wall drawn, once its two ends differ. */
    std::optional<TWall> Wall() const;

    void Paint(QPainter& painter) const override;
    void AddMarks(TMarks& marks) const override;

private:
    TWallEnd end_ = TWallEnd::Fixed;
};

}  // namespace volnaris
