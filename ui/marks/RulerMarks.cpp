#include "marks/RulerMarks.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "marks/DecimalText.h"
#include "marks/MarksFont.h"
#include "marks/ScreenSized.h"

namespace volnaris {
namespace {

constexpr double TickHalf = 4;
constexpr double EndHalf = 7;
constexpr double TextGap = 6;  // between the ruler and the box with its length

const QColor RulerColour(255, 230, 0);

QPointF OnPainter(const TFieldPointF& p) {
    return {p.X + 0.5, p.Y + 0.5};
}

/** A dark edge under the colour: the ruler shows on white and on black waves alike. */
void PaintEdged(QPainter& painter, const QLineF& line, double width) {
    painter.setPen(QPen(Qt::black, width + 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(line);
    painter.setPen(QPen(RulerColour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(line);
}

}  // namespace

QString RulerText(const TRulerMeasure& measure) {
    QString text = DecimalText(measure.LengthPixels, 1) + QStringLiteral(" пикс.");
    if (measure.LengthWaves > 0) {
        text += QStringLiteral(" = ") + DecimalText(measure.LengthWaves, 2) + QStringLiteral(" λ");
    }
    if (measure.HasAngle) {
        // Three short lines: a small field must still show them whole.
        text += QStringLiteral("\nφ = ") + DecimalText(measure.DegreesFromVertical, 1) +
                QStringLiteral("° от вертикали, sin φ = ") +
                DecimalText(measure.SinFromVertical, 3) + QStringLiteral("\n") +
                DecimalText(measure.DegreesFromHorizontal, 1) + QStringLiteral("° от горизонтали");
    }
    return text;
}

void PaintRuler(QPainter& painter, const TSegment& segment, double wavelength, QSize field) {
    const TRulerMeasure measure = MeasureRuler(segment, wavelength);
    const QPointF from = OnPainter({double(segment.X1), double(segment.Y1)});
    const QPointF to = OnPainter({double(segment.X2), double(segment.Y2)});
    // Across the ruler, a unit long; along x for a ruler of one point.
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across =
        length > 0 ? QPointF(from.y() - to.y(), to.x() - from.x()) / length : QPointF(0, 1);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(MarksFont());
    painter.setBrush(Qt::NoBrush);
    PaintEdged(painter, QLineF(from, to), 2);
    for (const QPointF& end : {from, to}) {
        PaintEdged(painter, QLineF(end - across * EndHalf, end + across * EndHalf), 2);
    }
    for (const TRulerTick& tick : measure.Ticks) {
        const QPointF at = OnPainter(tick.Point);
        PaintEdged(painter, QLineF(at - across * TickHalf, at + across * TickHalf), 1);
    }

    const QString text = RulerText(measure);
    const QFontMetricsF metrics(painter.font());
    const QSizeF lines = metrics.boundingRect(QRectF(), Qt::AlignCenter, text).size();
    // The text keeps its size on the screen: on a zoomed field its box is smaller in field pixels.
    const QSizeF size = QSizeF(lines.width() + 6, lines.height() + 2) / ScreenScale(painter);
    // Beside the middle, on the side away from the field's top or left, where it reads best.
    QPointF side = across.y() < 0 || (across.y() == 0 && across.x() < 0) ? -across : across;
    const QPointF middle = (from + to) / 2;
    const double reach =
        TextGap + std::abs(side.x()) * size.width() / 2 + std::abs(side.y()) * size.height() / 2;
    QRectF box(middle + side * reach - QPointF(size.width() / 2, size.height() / 2), size);
    // Inside the field where it fits: only the field is seen.
    if (field.width() >= size.width() && field.height() >= size.height()) {
        box.moveLeft(std::clamp(box.left(), 0.0, field.width() - size.width()));
        box.moveTop(std::clamp(box.top(), 0.0, field.height() - size.height()));
    }
    {
        const TScreenSized sized(painter, box);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRect(sized.Box());
        painter.setPen(Qt::black);
        painter.drawText(sized.Box(), Qt::AlignCenter, text);
    }
    painter.restore();
}

}  // namespace volnaris
