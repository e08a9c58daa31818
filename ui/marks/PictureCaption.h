#pragma once

#include <QString>

#include "SimulationState.h"

class QPainter;

namespace volnaris {

/** The most rows a caption adds under the field. */
inline constexpr int CaptionMostHeight = 44;

/**
 * The height of the band under the field of a picture saved with marks, so that it can go on a
 * worksheet as it is: the experiment's title, and a scale of the selected source's wavelength.
 * 0 when there is neither.
 */
int CaptionHeight(const TSimulationState& state, const QString& title);

/** What the scale says: "одно деление — λ = 12 пикс.", naming the source when λ differ. */
QString CaptionScaleText(const TSimulationState& state);

/** Draws the caption into the band of CaptionHeight rows from row `top`, `width` wide. */
void PaintCaption(QPainter& painter, int top, int width, const TSimulationState& state,
                  const QString& title);

}  // namespace volnaris
