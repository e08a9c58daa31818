#pragma once

#include <QSize>
#include <QString>

#include "measure/Ruler.h"
#include "measure/Segment.h"

class QPainter;

namespace volnaris {

/** What the ruler says of its length: "125.0 пикс. = 5.00 λ", without λ for no wavelength. */
QString RulerText(const TRulerMeasure& measure);

/**
 * Draws the ruler along `segment` with a tick every wavelength of `wavelength` pixels (≤ 0:
 * none) and its length beside it, inside a field of `field` pixels where it fits; the painter
 * is in field pixels.
 */
void PaintRuler(QPainter& painter, const TSegment& segment, double wavelength, QSize field);

}  // namespace volnaris
