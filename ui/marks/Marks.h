#pragma once

#include <QImage>
#include <optional>

#include "GrayView.h"
#include "SimulationState.h"
#include "measure/Segment.h"

class QPainter;

namespace volnaris {

/** What is drawn over the field besides the picture: the canvas tools that are on. */
struct TMarks {
    bool TheoryLines = false;            ///< the lines of maxima and minima
    std::optional<TSegment> ScreenLine;  ///< the screen line, when placed
    std::optional<TSegment> Ruler;       ///< the ruler, when placed
    bool Sources = false;                ///< the numbered rings around the sources

    bool Any() const { return TheoryLines || ScreenLine || Ruler || Sources; }
};

/**
 * Draws the marks in the window's order (the theory lines at the bottom, the rings on top); the
 * painter is in field pixels. The window's tools draw with the same functions, so a saved
 * picture with marks shows what the field shows.
 */
void PaintMarks(QPainter& painter, const TSimulationState& state, const TMarks& marks);

/** The gray picture `field` in colour with the marks drawn over it, at field resolution. */
QImage MarkedPicture(const GrayView& field, const TSimulationState& state, const TMarks& marks);

}  // namespace volnaris
