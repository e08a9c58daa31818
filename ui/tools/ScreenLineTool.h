#pragma once

#include "tools/SegmentTool.h"

namespace volnaris {

/** The screen line ("Экран…"): a segment on the field whose displacement the graph shows. */
class TScreenLineTool : public TSegmentTool {
public:
    using TSegmentTool::TSegmentTool;

    void Paint(QPainter& painter) const override;
    void AddMarks(TMarks& marks) const override;
};

}  // namespace volnaris
