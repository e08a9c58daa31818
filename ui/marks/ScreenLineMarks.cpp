#include "marks/ScreenLineMarks.h"

#include <QPainter>

namespace volnaris {
namespace {

constexpr double EndRadius = 3.5;
// Cyan, not the ruler's yellow: the two may lie side by side, and both read on gray.
const QColor LineColour(90, 240, 255);

QPointF PixelCentre(std::int32_t x, std::int32_t y) {
    return {x + 0.5, y + 0.5};
}

}  // namespace

void PaintScreenLine(QPainter& painter, const TSegment& segment) {
    const QPointF first = PixelCentre(segment.X1, segment.Y1);
    const QPointF last = PixelCentre(segment.X2, segment.Y2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(first, last);
    painter.setPen(QPen(LineColour, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(first, last);
    for (const QPointF& end : {first, last}) {
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(LineColour);
        painter.drawEllipse(end, EndRadius, EndRadius);
    }
    painter.restore();
}

}  // namespace volnaris
