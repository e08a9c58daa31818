#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Limits.h"
#include "SimulationState.h"
#include "measure/TheoryLines.h"
#include "tools/CanvasTool.h"

namespace volnaris {

/**
 * "Линии максимумов и минимумов": the selected source's lines against each source of its
 * wavelength. They are worked out again only when the sources, the selection or the field have
 * changed since the last time, never for a new frame alone.
 */
class TTheoryLinesTool : public TCanvasTool {
public:
    explicit TTheoryLinesTool(const TSimulationState& state);

    void SetOn(bool on) { on_ = on; }
    bool On() const { return on_; }
    /** The lines for the state as it is now. */
    const std::vector<TTheoryLine>& Lines() const;

    bool Shown() const override { return on_; }
    void Paint(QPainter& painter) const override;
    void AddMarks(TMarks& marks) const override;

private:
    /** Everything the lines depend on. */
    struct TInputs {
        std::array<TSource, MaxSources + 1> Sources{};
        std::int32_t SourceCount = 0;
        std::int32_t SelIndex = -1;
        std::int32_t FieldWidth = 0;
        std::int32_t FieldHeight = 0;

        bool operator==(const TInputs&) const = default;
    };
    TInputs InputsNow() const;

    const TSimulationState& state_;
    bool on_ = false;
    mutable std::optional<TInputs> madeFor_;
    mutable std::vector<TTheoryLine> lines_;
};

}  // namespace volnaris
