#include "marks/TheoryLineMarks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "marks/MarksFont.h"
#include "marks/SourceColours.h"

namespace volnaris {
namespace {

constexpr double LineWidth = 2;
// In line widths: a maximum's dashes of the two colours follow each other without a gap, a
// minimum's leave a gap after each.
constexpr double MaximumDash = 4;
constexpr double MinimumDash = 3;
constexpr double MinimumGap = 2;

QPainterPath PathOf(const std::vector<std::vector<TFieldPointF>>& pieces) {
    QPainterPath path;
    for (const std::vector<TFieldPointF>& piece : pieces) {
        // The model centres pixel (x, y) on (x, y); on the painter it covers [x, x + 1).
        path.moveTo(piece.front().X + 0.5, piece.front().Y + 0.5);
        for (std::size_t i = 1; i < piece.size(); ++i) {
            path.lineTo(piece[i].X + 0.5, piece[i].Y + 0.5);
        }
    }
    return path;
}

QPen DashPen(const QColor& colour, double dash, double gap, double offset) {
    QPen pen(colour, LineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setDashPattern({dash, gap});
    pen.setDashOffset(offset);
    return pen;
}

void PaintLine(QPainter& painter, const TTheoryLine& line) {
    const QPainterPath path = PathOf(line.Pieces);
    const QColor selected = SourceColour(line.Selected);
    const QColor other = SourceColour(line.Other);
    if (line.Kind == TTheoryKind::Maximum) {
        painter.setPen(QPen(selected, LineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawPath(path);
        painter.setPen(DashPen(other, MaximumDash, MaximumDash, 0));
        painter.drawPath(path);
    } else {
        const double period = MinimumDash + MinimumGap;
        painter.setPen(DashPen(selected, MinimumDash, 2 * period - MinimumDash, 0));
        painter.drawPath(path);
        painter.setPen(DashPen(other, MinimumDash, 2 * period - MinimumDash, period));
        painter.drawPath(path);
    }
}

void PaintLabel(QPainter& painter, const TTheoryLine& line) {
    // A typographic minus: a hyphen is too short to read at a glance.
    const QString text = QString::number(line.K).replace(QLatin1Char('-'), QChar(0x2212));
    const QFontMetricsF metrics(painter.font());
    const QSizeF size(metrics.horizontalAdvance(text) + 4, metrics.height());
    const QPointF centre(line.Label.X + 0.5, line.Label.Y + 0.5);
    const QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setPen(QPen(SourceColour(line.Selected), 1));
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

void PaintTheoryLines(QPainter& painter, const std::vector<TTheoryLine>& lines) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(MarksFont());
    painter.setBrush(Qt::NoBrush);
    for (const TTheoryLine& line : lines) {
        PaintLine(painter, line);
    }
    // Over every line, so that no line crosses out a number.
    for (const TTheoryLine& line : lines) {
        PaintLabel(painter, line);
    }
    painter.restore();
}

}  // namespace volnaris
