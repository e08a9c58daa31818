#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "Limits.h"
#include "SimulationState.h"
#include "marks/Marks.h"
#include "measure/TheoryLines.h"
#include "tools/CanvasTool.h"

namespace volnaris {

/**
 * "Линии максимумов и минимумов": the lines of the selected source and one other of its
 * wavelength, the nearest until a click with Shift on another such source picks it (for as long
 * as the source it was picked for is selected and no source is added or removed). They are worked
 * out again only when the sources, the wall, the selection, the pair or the field have changed
 * since the last time, never for a new frame alone.
 */
class TTheoryLinesTool : public TCanvasTool {
public:
    /** What the tool asks of the window; each may be empty. */
    struct TLinks {
        /** The pair changed by the pointer: the field is drawn again. */
        std::function<void()> Changed;
        /** What else is on the field, for the legend to keep clear of. */
        std::function<TMarks()> Around;
        /** The field's bottom rows that the window covers. */
        std::function<int()> HiddenRows;
    };

    TTheoryLinesTool(const TSimulationState& state, TLinks links);

    /** The lines for the state as it is now. */
    const std::vector<TTheoryLine>& Lines() const;
    /** The source paired with the selected one now; 0 for none. */
    int Partner() const { return TheoryPartner(state_, Wanted()); }

    bool Shown() const override { return true; }
    void Paint(QPainter& painter) const override;
    void AddMarks(TMarks& marks) const override;

    bool Press(const TFieldPointer& pointer) override;
    bool Move(const TFieldPointer& pointer) override;
    bool Release(const TFieldPointer& pointer) override;

private:
    /** Everything the lines depend on. */
    struct TInputs {
        std::array<TSource, MaxSources + 1> Sources{};
        std::int32_t SourceCount = 0;
        std::int32_t SelIndex = -1;
        std::int32_t FieldWidth = 0;
        std::int32_t FieldHeight = 0;
        std::optional<TWall> Wall;
        int Wanted = 0;
        int HiddenRows = 0;

        bool operator==(const TInputs&) const = default;
    };
    TInputs InputsNow() const;
    int HiddenRows() const { return links_.HiddenRows ? links_.HiddenRows() : 0; }
    /** The partner picked, while the source it was picked for is selected and none is added. */
    int Wanted() const;
    /** The source that can pair with the selected one nearest `point` within its ring; 0. */
    int PartnerAt(QPoint point) const;

    const TSimulationState& state_;
    TLinks links_;
    /** A partner picked with Shift, for the selection and the table it was picked in. */
    struct TPick {
        int Selected = 0;
        int Count = 0;
        int Partner = 0;
    };
    TPick picked_;
    bool picking_ = false;  ///< a press picked the partner: its drag and release are ours
    mutable std::optional<TInputs> madeFor_;
    mutable std::vector<TTheoryLine> lines_;
};

}  // namespace volnaris
