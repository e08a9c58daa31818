#include "SourceRings.h"

#include <QPainter>
#include <vector>

#include "marks/MarksFont.h"
#include "marks/ScreenSized.h"
#include "marks/SourceColours.h"

namespace volnaris {
namespace {

// A press this far outside the ring's line still takes the source.
constexpr int GrabMargin = 3;
constexpr int BadgeRadius = 6;

bool InsideField(const TSimulationState& state, const TSource& s) {
    return s.X >= 0 && s.Y >= 0 && s.X < state.FieldWidth && s.Y < state.FieldHeight;
}

/** The slots whose rings are drawn, bottom first: the selected one last, on top. */
std::vector<int> DrawingOrder(const TSimulationState& state) {
    std::vector<int> order;
    for (int k = 1; k <= state.SourceCount; ++k) {
        if (k != state.SelIndex && InsideField(state, state.Sources[k])) {
            order.push_back(k);
        }
    }
    if (state.SelIndex >= 1 && state.SelIndex <= state.SourceCount &&
        InsideField(state, state.Sources[state.SelIndex])) {
        order.push_back(state.SelIndex);
    }
    return order;
}

}  // namespace

int SourceRingAt(const TSimulationState& state, QPoint point) {
    const std::vector<int> order = DrawingOrder(state);
    for (auto k = order.rbegin(); k != order.rend(); ++k) {
        const TSource& s = state.Sources[*k];
        const QPoint d = point - QPoint(s.X, s.Y);
        const int reach = SourceRingRadius + GrabMargin;
        if (d.x() * d.x() + d.y() * d.y() <= reach * reach) {
            return *k;
        }
    }
    return 0;
}

void PaintSourceRings(QPainter& painter, QPoint origin, const TSimulationState& state) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont badgeFont = MarksFont();
    badgeFont.setBold(true);
    painter.setFont(badgeFont);
    // The badges keep their size on the screen, as the text in them does.
    const double badgeRadius = BadgeRadius / ScreenScale(painter);
    for (const int k : DrawingOrder(state)) {
        const TSource& s = state.Sources[k];
        const QPointF centre = QPointF(origin + QPoint(s.X, s.Y)) + QPointF(0.5, 0.5);
        const QColor colour = SourceColour(k);
        const bool selected = k == state.SelIndex;
        painter.setBrush(Qt::NoBrush);
        // A dark edge under the colour keeps the ring visible on white and on black alike.
        if (selected) {
            painter.setPen(QPen(QColor(255, 230, 0), 6));
            painter.drawEllipse(centre, SourceRingRadius, SourceRingRadius);
        }
        painter.setPen(QPen(Qt::black, selected ? 4.0 : 3.0));
        painter.drawEllipse(centre, SourceRingRadius, SourceRingRadius);
        painter.setPen(QPen(colour, selected ? 2.5 : 1.6));
        painter.drawEllipse(centre, SourceRingRadius, SourceRingRadius);

        const QPointF badge = centre + QPointF(SourceRingRadius + 3, -SourceRingRadius - 3);
        const TScreenSized sized(painter, QRectF(badge - QPointF(badgeRadius, badgeRadius),
                                                 QSizeF(2 * badgeRadius, 2 * badgeRadius)));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(colour);
        painter.drawEllipse(sized.Box());
        painter.setPen(Qt::white);
        painter.drawText(sized.Box(), Qt::AlignCenter, QString::number(k));
    }
    painter.restore();
}

}  // namespace volnaris
