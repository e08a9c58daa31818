#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "GrayView.h"
#include "SimulationState.h"
#include "measure/Segment.h"

class QPainter;

namespace volnaris {

/** What is drawn over the field besides the picture: the canvas tools that are on. */
struct TMarks {
    bool TheoryLines = false;  ///< the lines of maxima and minima
    int TheoryPartner = 0;     ///< the partner asked for (see TheoryPartner)
    /// The field's bottom rows the window covers: the lines' numbers and legend keep off them.
    int HiddenRows = 0;
    std::optional<TSegment> ScreenLine;  ///< the screen line, when placed
    std::optional<TSegment> Ruler;       ///< the ruler, when placed
    bool Sources = false;                ///< the numbered rings around the sources
    std::optional<TWall> Wall;           ///< the wall, when one stands in the field

    bool Any() const { return TheoryLines || ScreenLine || Ruler || Sources || Wall; }
};

/**
 * Draws the marks in the window's order (the wall at the bottom, the rings on top); the
 * painter is in field pixels. The window's tools draw with the same functions, so a saved
 * picture with marks shows what the field shows.
 */
void PaintMarks(QPainter& painter, const TSimulationState& state, const TMarks& marks);

/** The screen line and the ruler among `marks`: what the lines' legend keeps clear of. */
std::vector<TSegment> MarkedSegments(const TMarks& marks);

/** The wavelength of the selected source, in pixels; 0 without a selection. */
double SelectedWavelength(const TSimulationState& state);

/**
 * The gray picture `field` in colour with the marks drawn over it, at field resolution, and under
 * it the caption with `title` and the scale of λ (see PictureCaption).
 */
QImage MarkedPicture(const GrayView& field, const TSimulationState& state, const TMarks& marks,
                     const QString& title);

/** The picture as the bytes of a colour PNG file; nothing when it cannot be encoded. */
std::optional<std::vector<std::uint8_t>> EncodeMarkedPng(const QImage& picture);

}  // namespace volnaris
