#pragma once

#include "tools/SegmentTool.h"

namespace volnaris {

/**
 * "Линейка": a segment on the field measured in pixels and in wavelengths of the selected
 * source.
 */
class TRulerTool : public TSegmentTool {
public:
    using TSegmentTool::TSegmentTool;

    void Paint(QPainter& painter) const override;
    void AddMarks(TMarks& marks) const override;
};

}  // namespace volnaris
