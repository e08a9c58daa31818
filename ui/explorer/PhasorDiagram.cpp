/*
 * Draws arrows head to tail from the middle of the widget, then their sum from the same point.
 * SetPhasors stores the arrows and asks for a repaint; paintEvent works out the scale anew from
 * them, so no geometry is kept between paints. Resultant gives the same sum unscaled.
 */
#include "PhasorDiagram.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace volnaris {
namespace {

void DrawArrow(QPainter& painter, QPointF from, QPointF to, const QPen& pen) {
    painter.setPen(pen);
    painter.drawLine(from, to);
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // A shaft under one pixel gets no head, which also keeps a zero length out of the division
    // below.
    if (length < 1) {
        return;
    }
    const QPointF along = d / length;
    const QPointF across(-along.y(), along.x());
    // The head takes at most half the shaft: a 10-pixel arrow gets one 5 long and 4 wide, a
    // 40-pixel arrow one 8 long and 6.4 wide.
    const double head = std::min(8.0, length / 2);
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to - along * head + across * head / 2.5);
    tip.lineTo(to - along * head - across * head / 2.5);
    tip.closeSubpath();
    painter.fillPath(tip, pen.color());
}

}  // namespace

TPhasorDiagram::TPhasorDiagram(QWidget* parent) : QWidget(parent) {
    setMinimumSize(150, 150);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPhasorDiagram::SetPhasors(std::vector<TPhasorArrow> phasors, QString caption) {
    phasors_ = std::move(phasors);
    caption_ = std::move(caption);
    update();
}

TPhasorArrow TPhasorDiagram::Resultant() const {
    TPhasorArrow sum{0, 0, Qt::black};
    for (const TPhasorArrow& p : phasors_) {
        sum.Re += p.Re;
        sum.Im += p.Im;
    }
    return sum;
}

void TPhasorDiagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const int line = painter.fontMetrics().height();
    const QRectF area = QRectF(rect()).adjusted(6, 6, -6, -line - 6);
    const QPointF centre = area.center();
    const double radius = std::min(area.width(), area.height()) / 2;

    painter.setPen(QPen(Qt::lightGray, 1));
    painter.drawLine(QPointF(area.left(), centre.y()), QPointF(area.right(), centre.y()));
    painter.drawLine(QPointF(centre.x(), area.top()), QPointF(centre.x(), area.bottom()));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(rect()).adjusted(0, 0, 0, -4), Qt::AlignHCenter | Qt::AlignBottom,
                     caption_);

    double total = 0;
    for (const TPhasorArrow& p : phasors_) {
        total += std::hypot(p.Re, p.Im);
    }
    // With no arrows, or with zero ones alone, there is no length to scale by; the axes and the
    // caption are already drawn.
    if (total <= 0) {
        return;
    }
    // Scaling by the summed lengths keeps the chain inside the circle: with lengths 300 and 100
    // and a radius of 80 they become 60 and 20 pixels, and reach the rim when both point the same
    // way.
    const double scale = radius / total;
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    // Up is the positive imaginary axis.
    const auto at = [&](double re, double im) { return centre + QPointF(re * scale, -im * scale); };

    double re = 0;
    double im = 0;
    for (const TPhasorArrow& p : phasors_) {
        const QPointF from = at(re, im);
        re += p.Re;
        im += p.Im;
        DrawArrow(painter, from, at(re, im), QPen(p.Colour, 2));
    }
    painter.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    painter.drawLine(at(re, im), at(re, 0));
    DrawArrow(painter, centre, at(re, im), QPen(Qt::black, 2.5));
}

}  // namespace volnaris
