/*
 * Turns the marks asked for into the painters' settings, has the marked picture drawn and encodes
 * it as a PNG. A failed encoding comes back as an error text in the result.
 */
#include "MarkedOutput.h"

#include "marks/Marks.h"

namespace volnaris {

PngEncoding EncodeMarkedPicture(const RenderOptions& options, const TSimulationState& state,
                                const GrayView& picture) {
    const MarkList asked = options.marks.value_or(MarkList{});
    TMarks marks;
    marks.TheoryLines = asked.lines;
    marks.Sources = asked.sources;
    // The wall is part of the field: any picture with marks shows it.
    marks.Wall = state.Wall;
    // The section line and the ruler take their positions from options of their own; the marks
    // list only decides whether they are drawn.
    if (asked.section) {
        marks.ScreenLine = options.section;
    }
    if (asked.ruler) {
        marks.Ruler = options.ruler;
    }
    PngEncoding encoding;
    if (std::optional<std::vector<std::uint8_t>> bytes = EncodeMarkedPng(
            MarkedPicture(picture, state, marks, QString::fromStdString(options.scene.Title)))) {
        encoding.ok = true;
        encoding.bytes = std::move(*bytes);
    } else {
        encoding.error = "the picture with marks could not be encoded";
    }
    return encoding;
}

}  // namespace volnaris
