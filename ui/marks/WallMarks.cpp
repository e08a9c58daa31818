#include "marks/WallMarks.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace volnaris {
namespace {

constexpr double BandWidth = 10;
// From the line through the pixel centres to the band: past the pixels the line crosses.
constexpr double LineGap = 0.75;
constexpr double FaceWidth = 2;  // the solid edge of the band, facing the medium
constexpr double EndHalf = 3.5;
const QColor WallColour(235, 205, 150);
const QColor BandColour(40, 40, 40, 170);

QPointF PixelCentre(std::int32_t x, std::int32_t y) {
    return {x + 0.5, y + 0.5};
}

/** The line's direction as a unit vector, and the unit normal pointing beyond the wall. */
struct TAxes {
    QPointF Along;
    QPointF Beyond;
};

TAxes AxesOf(const TSegment& line, int mediumSide) {
    const double ax = double(line.X2) - line.X1;
    const double ay = double(line.Y2) - line.Y1;
    const double length = std::hypot(ax, ay);
    // WallSide grows along (−ay, ax); the medium lies where it has the sign mediumSide.
    return {{ax / length, ay / length}, {mediumSide * ay / length, -mediumSide * ax / length}};
}

/** The wall's line, long enough to cross the whole field whichever pixel it was drawn through. */
QLineF Across(const TSegment& line, const TAxes& axes, QSize field) {
    const QPointF first = PixelCentre(line.X1, line.Y1);
    const QPointF last = PixelCentre(line.X2, line.Y2);
    const double reach = 2.0 * (field.width() + field.height()) + std::hypot(first.x(), first.y()) +
                         std::hypot(last.x(), last.y());
    return {first - axes.Along * reach, last + axes.Along * reach};
}

/**
 * The part of `line` within `rect`, or a null line when none is: the hatching is stroked only
 * where it can show.
 */
QLineF Within(const QLineF& line, const QRectF& rect) {
    double from = 0;
    double to = 1;
    const QPointF d = line.p2() - line.p1();
    const auto keep = [&](double towards, double room) {
        if (towards == 0) {
            return room >= 0;
        }
        const double t = room / towards;
        if (towards < 0) {
            from = std::max(from, t);
        } else {
            to = std::min(to, t);
        }
        return from <= to;
    };
    if (keep(-d.x(), line.p1().x() - rect.left()) && keep(d.x(), rect.right() - line.p1().x()) &&
        keep(-d.y(), line.p1().y() - rect.top()) && keep(d.y(), rect.bottom() - line.p1().y())) {
        return {line.pointAt(from), line.pointAt(to)};
    }
    return {};
}

/** The strip from the line out to `depth` on the side `normal` points to. */
QPolygonF Strip(const QLineF& across, QPointF normal, double depth) {
    return QPolygonF(
        {across.p1(), across.p2(), across.p2() + normal * depth, across.p1() + normal * depth});
}

}  // namespace

void PaintWall(QPainter& painter, const TWall& wall, int mediumSide, QSize field) {
    const TSegment& line = wall.Line;
    if (!IsWallLine(line)) {
        return;
    }
    const TAxes axes = AxesOf(line, mediumSide);
    // Everything stands off the line beyond it: the pixels on the line (the node of a fixed end,
    // the antinode of a free one) and the medium before it stay in sight.
    const QLineF across = Across(line, axes, field).translated(axes.Beyond * LineGap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BandColour);
    painter.drawPolygon(Strip(across, axes.Beyond, BandWidth));
    // The hatching of a wall in a drawing: short strokes slanting into the band.
    painter.setPen(QPen(WallColour, 1.2, Qt::SolidLine, Qt::FlatCap));
    const QPointF face = axes.Beyond * FaceWidth;
    const QPointF slant = (axes.Beyond - axes.Along) * (BandWidth - FaceWidth);
    const QLineF seen = Within(across, QRectF(QPointF(0, 0), QSizeF(field))
                                           .adjusted(-BandWidth, -BandWidth, BandWidth, BandWidth));
    const double length = seen.length();
    for (double at = 0; at < length; at += 6) {
        const QPointF foot = seen.pointAt(at / length) + face;
        painter.drawLine(QLineF(foot, foot + slant));
    }
    painter.setPen(QPen(WallColour, FaceWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(across.translated(face / 2));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(WallColour);
    for (const QPointF& end : {PixelCentre(line.X1, line.Y1), PixelCentre(line.X2, line.Y2)}) {
        painter.drawRect(QRectF(end - QPointF(EndHalf, EndHalf), QSizeF(2 * EndHalf, 2 * EndHalf)));
    }
    painter.restore();
}

QPainterPath MediumPath(const TSegment& line, int mediumSide, QSize field) {
    QPainterPath path;
    if (!IsWallLine(line)) {
        path.addRect(QRectF(QPointF(0, 0), QSizeF(field)));
        return path;
    }
    const TAxes axes = AxesOf(line, mediumSide);
    const QLineF across = Across(line, axes, field);
    path.addPolygon(Strip(across, -axes.Beyond, QLineF(across).length()));
    return path;
}

}  // namespace volnaris
