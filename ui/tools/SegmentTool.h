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
 * A segment on the field, placed by pressing and dragging and changed by dragging either end. A
 * held end moves as far as the pointer does, so it stays where it was taken under the pointer; a
 * new segment appears with the first move off the pixel pressed. A press away from the ends is
 * left to the other tools, and a press that never moves stays a click. Switched off, the segment
 * goes.
 */
class TSegmentTool : public TCanvasTool {
public:
    /** `changed` is told whenever the segment has appeared, moved or gone. */
    TSegmentTool(const TSimulationState& state, std::function<void()> changed);

    /** The ends in field pixels; none while no segment is placed. */
    std::optional<TSegment> Segment() const { return segment_; }
    /** Places the segment (a scene, a moved scene), or takes it away. */
    void SetSegment(std::optional<TSegment> segment);

    bool Shown() const override { return segment_.has_value(); }
    bool Press(const TFieldPointer& pointer) override;
    bool Move(const TFieldPointer& pointer) override;
    bool Release(const TFieldPointer& pointer) override;

protected:
    void Switched(bool on) override;
    const TSimulationState& State() const { return state_; }

private:
    void Change(std::optional<TSegment> segment);

    const TSimulationState& state_;
    std::function<void()> changed_;
    std::optional<TSegment> segment_;
    TSegmentEnd held_ = TSegmentEnd::None;
    bool placing_ = false;  ///< the end held is the second of a segment not yet placed
    QPoint press_;          ///< where the pointer was pressed, on the field
    QPoint start_;          ///< where the end held was then
};

}  // namespace volnaris
