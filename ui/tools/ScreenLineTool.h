#pragma once

#include <functional>
#include <optional>

#include "measure/Segment.h"
#include "tools/CanvasTool.h"
#include "tools/SegmentEnds.h"

namespace volnaris {

struct TSimulationState;

/**
 * The screen line ("Экран…"): a segment drawn on the field by pressing and dragging, whose ends
 * can be dragged afterwards. While the tool is on and a line lies there, a press away from its
 * ends is left to the other tools, so a click keeps its old meaning.
 */
class TScreenLineTool : public TCanvasTool {
public:
    explicit TScreenLineTool(const TSimulationState& state);

    /** The menu item's check: drawing is possible while on; turning it off removes the line. */
    void SetOn(bool on);
    bool On() const { return on_; }

    std::optional<TSegment> Segment() const { return segment_; }
    /** Places the line (a restored scene), or removes it. */
    void SetSegment(std::optional<TSegment> segment);

    /** The line appeared, moved or went away. */
    std::function<void()> OnChanged;

    bool Shown() const override;
    void Paint(QPainter& painter) const override;
    void AddMarks(TMarks& marks) const override;
    bool Press(const TFieldPointer& pointer) override;
    bool Move(const TFieldPointer& pointer) override;
    bool Release(const TFieldPointer& pointer) override;

private:
    void Change(std::optional<TSegment> segment);

    const TSimulationState& state_;
    bool on_ = false;
    std::optional<TSegment> segment_;
    TSegmentEnd held_ = TSegmentEnd::None;
    /// The held line is being drawn, not adjusted: released where it was pressed, it was a click.
    bool drawing_ = false;
};

}  // namespace volnaris
