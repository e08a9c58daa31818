#pragma once

#include <QPoint>
#include <functional>
#include <optional>

#include "measure/Segment.h"
#include "tools/CanvasTool.h"
#include "tools/SegmentEnds.h"

namespace volnaris {

struct TSimulationState;

/**
 * "Линейка": a segment placed by pressing and dragging on the field, measured in pixels and in
 * wavelengths of the selected source. Its ends can be dragged afterwards; a press elsewhere is
 * left to the other tools and a press that never moves stays a click.
 */
class TRulerTool : public TCanvasTool {
public:
    /** `changed` is told whenever what the ruler draws has changed. */
    TRulerTool(const TSimulationState& state, std::function<void()> changed);

    /** Switched off, the ruler is taken away. */
    void SetOn(bool on);
    bool On() const { return on_; }
    /** The ruler's ends in field pixels; none while it is not placed. */
    std::optional<TSegment> Segment() const { return segment_; }
    void SetSegment(std::optional<TSegment> segment);

    bool Shown() const override { return on_ && segment_.has_value(); }
    void Paint(QPainter& painter) const override;
    void AddMarks(TMarks& marks) const override;
    bool Press(const TFieldPointer& pointer) override;
    bool Move(const TFieldPointer& pointer) override;
    bool Release(const TFieldPointer& pointer) override;

private:
    void Changed();

    const TSimulationState& state_;
    std::function<void()> changed_;
    bool on_ = false;
    std::optional<TSegment> segment_;
    TSegmentEnd held_ = TSegmentEnd::None;
    bool placing_ = false;  ///< the end held is the second of a ruler being placed
    QPoint press_;          ///< where the pointer was pressed, on the field
    QPoint start_;          ///< where the end held was then
};

}  // namespace volnaris
