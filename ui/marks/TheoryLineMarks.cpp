#include "marks/TheoryLineMarks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "Waves.h"
#include "marks/MarksFont.h"
#include "marks/ScreenSized.h"
#include "marks/SourceColours.h"
#include "marks/SourceRings.h"
#include "marks/WallMarks.h"

namespace volnaris {
namespace {

constexpr double LineWidth = 2;
// In line widths: a maximum's dashes of the two colours follow each other without a gap, a
// minimum's leave a gap after each.
constexpr double MaximumDash = 4;
constexpr double MinimumDash = 3;
constexpr double MinimumGap = 2;

constexpr double BoxMargin = 3;      // between a box and the field's edge
constexpr double BoxPadding = 4;     // inside the legend's box
constexpr double RowHeight = 15;     // of a legend's row
constexpr double SampleLength = 30;  // of a legend's piece of line
constexpr double BadgeRadius = 6;

const QColor BoxFill(255, 255, 255, 220);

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

void PaintPath(QPainter& painter, const QPainterPath& path, TTheoryKind kind, int selectedSlot,
               int otherSlot) {
    const QColor selected = SourceColour(selectedSlot);
    const QColor other = SourceColour(otherSlot);
    if (kind == TTheoryKind::Maximum) {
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

QString NumberText(int number) {
    // A typographic minus: a hyphen is too short to read at a glance.
    return QString::number(number).replace(QLatin1Char('-'), QChar(0x2212));
}

/** Where a line's number is written, in field pixels, on a field drawn `scale` times larger. */
QRectF LabelBox(const QFontMetricsF& metrics, const TTheoryLine& line, double scale) {
    const QSizeF size =
        QSizeF(metrics.horizontalAdvance(NumberText(line.Number)) + 4, metrics.height()) / scale;
    const QPointF centre(line.Label.X + 0.5, line.Label.Y + 0.5);
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

void PaintLabel(QPainter& painter, const TTheoryLine& line) {
    const TScreenSized sized(painter,
                             LabelBox(QFontMetricsF(painter.font()), line, ScreenScale(painter)));
    painter.setPen(QPen(SourceColour(line.Selected), 1));
    painter.setBrush(BoxFill);
    painter.drawRect(sized.Box());
    painter.setPen(Qt::black);
    painter.drawText(sized.Box(), Qt::AlignCenter, NumberText(line.Number));
}

/** Whether the segment between the centres of its end pixels passes through `box`. */
bool Crosses(const TSegment& segment, const QRectF& box) {
    const double x = segment.X1 + 0.5;
    const double y = segment.Y1 + 0.5;
    const double dx = double(segment.X2) - segment.X1;
    const double dy = double(segment.Y2) - segment.Y1;
    double enter = 0;
    double leave = 1;
    // Liang and Barsky: the part of the segment on the inner side of each edge in turn.
    const std::array<std::pair<double, double>, 4> sides = {
        std::pair{-dx, x - box.left()}, std::pair{dx, box.right() - x},
        std::pair{-dy, y - box.top()}, std::pair{dy, box.bottom() - y}};
    for (const auto& [towards, room] : sides) {
        if (towards == 0) {
            if (room < 0) {
                return false;
            }
        } else if (towards < 0) {
            enter = std::max(enter, room / towards);
        } else {
            leave = std::min(leave, room / towards);
        }
    }
    return enter <= leave;
}

/**
 * How much a box at `box` would hide: any source weighs more than all the line numbers and
 * other marks together.
 */
long long Covered(const QRectF& box, const TSimulationState& state,
                  const std::vector<QRectF>& labels, const std::vector<TSegment>& avoid,
                  double scale) {
    // A ring and its number badge reach this far from the source.
    const double reach = SourceRingRadius + 3 + 2 * BadgeRadius / scale;
    const QRectF near = box.adjusted(-reach, -reach, reach, reach);
    long long covered = 0;
    for (int k = 1; k <= state.SourceCount; ++k) {
        covered += near.contains(state.Sources[k].X + 0.5, state.Sources[k].Y + 0.5) ? 1000 : 0;
    }
    for (const QRectF& label : labels) {
        covered += box.intersects(label) ? 1 : 0;
    }
    for (const TSegment& segment : avoid) {
        covered += Crosses(segment, box) ? 1 : 0;
    }
    return covered;
}

/**
 * The place for a box of `screenSize` screen pixels on a field drawn `scale` times larger that
 * hides the fewest sources, then the fewest line numbers: by the field's edge, or else just
 * inside the numbers written along it; then nearest a corner (the top left first of places
 * alike). A box larger than the field starts at its top left. In field pixels.
 */
QRectF PlaceFor(QSizeF screenSize, const TSimulationState& state,
                const std::vector<TTheoryLine>& lines, const std::vector<TSegment>& avoid,
                int hiddenRows, const QFontMetricsF& metrics, double scale) {
    constexpr double Step = 4;
    const QSizeF size = screenSize / scale;
    std::vector<QRectF> labels;
    labels.reserve(lines.size());
    for (const TTheoryLine& line : lines) {
        labels.push_back(LabelBox(metrics, line, scale));
    }
    QRectF best;
    long long least = 0;
    const auto offer = [&](double x, double y, long long after) {
        const QRectF box(QPointF(x, y), size);
        const long long score = Covered(box, state, labels, avoid, scale) * 100000 + after;
        if (best.isNull() || score < least) {
            best = box;
            least = score;
        }
    };
    const double edge = BoxMargin / scale;
    const double inside = LabelInset + (metrics.height() / 2 + 2) / scale;
    const double seenHeight = state.FieldHeight - std::max(hiddenRows, 0);
    for (const double margin : {edge, inside}) {
        const long long after = margin == edge ? 0 : 50000;
        const double left = std::min(margin, std::max(edge, state.FieldWidth - margin));
        const double top = std::min(margin, std::max(edge, seenHeight - margin));
        const double right = std::max(left, state.FieldWidth - margin - size.width());
        const double bottom = std::max(top, seenHeight - margin - size.height());
        for (const double y : {top, bottom}) {
            for (double x = left; x < right + Step; x += Step) {
                const double at = std::min(x, right);
                offer(at, y, after + static_cast<long long>(std::min(at - left, right - at)));
            }
        }
        for (const double x : {left, right}) {
            for (double y = top; y < bottom + Step; y += Step) {
                const double at = std::min(y, bottom);
                offer(x, at, after + static_cast<long long>(std::min(at - top, bottom - at)));
            }
        }
    }
    return best;
}

void PaintBox(QPainter& painter, const QRectF& box) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(BoxFill);
    painter.drawRect(box);
}

void PaintBadge(QPainter& painter, QPointF centre, int slot) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(SourceColour(slot));
    painter.drawEllipse(centre, BadgeRadius, BadgeRadius);
    painter.setPen(Qt::white);
    const QRectF box(centre - QPointF(BadgeRadius, BadgeRadius),
                     QSizeF(2 * BadgeRadius, 2 * BadgeRadius));
    painter.drawText(box, Qt::AlignCenter, QString::number(slot));
}

QString MaximaName() {
    return QStringLiteral("максимумы");
}

QString MinimaName() {
    return QStringLiteral("минимумы");
}

QString PairName() {
    return QStringLiteral("источники");
}

constexpr double LegendGap = 6;  // between a row's piece of line or badges and its text

QSizeF LegendSize(const QFontMetricsF& metrics) {
    const double text =
        std::max({metrics.horizontalAdvance(MaximaName()), metrics.horizontalAdvance(MinimaName()),
                  metrics.horizontalAdvance(PairName())});
    return {2 * BoxPadding + SampleLength + LegendGap + text, 2 * BoxPadding + 3 * RowHeight};
}

/** Which line is which: a piece of each kind as the field draws it, and the pair's sources. */
void PaintLegend(QPainter& painter, const QRectF& fieldBox, int selected, int other) {
    const TScreenSized sized(painter, fieldBox);
    const QRectF box = sized.Box();
    PaintBox(painter, box);
    const double left = box.left() + BoxPadding;
    const double textLeft = left + SampleLength + LegendGap;
    const double textWidth = box.right() - BoxPadding - textLeft;
    const std::array<std::pair<TTheoryKind, QString>, 2> kinds = {
        std::pair{TTheoryKind::Maximum, MaximaName()},
        std::pair{TTheoryKind::Minimum, MinimaName()}};
    double top = box.top() + BoxPadding;
    for (const auto& [kind, name] : kinds) {
        const double middle = top + RowHeight / 2;
        QPainterPath sample;
        sample.moveTo(left, middle);
        sample.lineTo(left + SampleLength, middle);
        painter.setBrush(Qt::NoBrush);
        PaintPath(painter, sample, kind, selected, other);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(textLeft, top, textWidth, RowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
        top += RowHeight;
    }
    const double middle = top + RowHeight / 2;
    PaintBadge(painter, {left + BadgeRadius, middle}, selected);
    PaintBadge(painter, {left + 3 * BadgeRadius + 3, middle}, other);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(textLeft, top, textWidth, RowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     PairName());
}

/** The reason there are no lines, in a box over the field. */
void PaintNotice(QPainter& painter, const TSimulationState& state, const QString& notice,
                 const std::vector<TSegment>& avoid, int hiddenRows) {
    const QFontMetricsF metrics(painter.font());
    const double scale = ScreenScale(painter);
    const double widest = std::max(state.FieldWidth * scale - 2 * BoxMargin - 2 * BoxPadding, 1.0);
    const QRectF text =
        metrics.boundingRect(QRectF(0, 0, widest, 1e6), Qt::AlignLeft | Qt::TextWordWrap, notice);
    const QSizeF size(text.width() + 2 * BoxPadding, text.height() + 2 * BoxPadding);
    const TScreenSized sized(painter, PlaceFor(size, state, {}, avoid, hiddenRows, metrics, scale));
    const QRectF box = sized.Box();
    PaintBox(painter, box);
    painter.setPen(Qt::black);
    painter.drawText(box.adjusted(BoxPadding, BoxPadding, -BoxPadding, -BoxPadding),
                     Qt::AlignLeft | Qt::TextWordWrap, notice);
}

}  // namespace

QRectF TheoryLabelBox(const TTheoryLine& line, double scale) {
    return LabelBox(QFontMetricsF(MarksFont()), line, scale);
}

QRectF TheoryLegendBox(const TSimulationState& state, const std::vector<TTheoryLine>& lines,
                       const std::vector<TSegment>& avoid, int hiddenRows, double scale) {
    const QFontMetricsF metrics(MarksFont());
    return PlaceFor(LegendSize(metrics), state, lines, avoid, hiddenRows, metrics, scale);
}

QString NoTheoryLinesText(const TSimulationState& state, const std::vector<TTheoryLine>& lines,
                          int partner) {
    if (!lines.empty()) {
        return {};
    }
    const QString lead = QStringLiteral("Линии максимумов и минимумов: ");
    const int sel = state.SelIndex;
    if (state.SourceCount > 0 && (sel < 1 || sel > state.SourceCount)) {
        return lead + QStringLiteral("не выбран источник");
    }
    if (partner != 0) {
        switch (WallOverPair(state, partner)) {
            case TWallOverPair::Reflects:
                return lead + QStringLiteral(
                                  "стенка отражает волны, к источникам добавились их отражения, "
                                  "и линии одной пары картину не описывают");
            case TWallOverPair::SourceBeyond: {
                const TWaves waves = WavesOf(state);
                const TSource& s = state.Sources[sel];
                const int beyond = waves.InMediumAt(s.X, s.Y) ? partner : sel;
                return lead +
                       QStringLiteral("источник %1 за стенкой, его волны в среду не приходят")
                           .arg(beyond);
            }
            case TWallOverPair::None:
                break;
        }
        const TSource& a = state.Sources[sel];
        const TSource& b = state.Sources[partner];
        const QString pair = QStringLiteral("источники %1 и %2 ").arg(sel).arg(partner);
        return lead + pair +
               (a.X == b.X && a.Y == b.Y ? QStringLiteral("стоят в одной точке")
                                         : QStringLiteral("не проходят через поле"));
    }
    for (int i = 1; i <= state.SourceCount; ++i) {
        for (int j = i + 1; j <= state.SourceCount; ++j) {
            if (state.Sources[i].Len == state.Sources[j].Len) {
                return lead + QStringLiteral(
                                  "у источника %1 нет другого с той же длиной волны, "
                                  "выберите другой")
                                  .arg(sel);
            }
        }
    }
    return lead + QStringLiteral("нет двух источников с одной длиной волны");
}

void PaintTheoryLines(QPainter& painter, const TSimulationState& state,
                      const std::vector<TTheoryLine>& lines, int partner,
                      const std::vector<TSegment>& avoid, int hiddenRows) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(MarksFont());
    painter.setBrush(Qt::NoBrush);
    if (lines.empty()) {
        PaintNotice(painter, state, NoTheoryLinesText(state, lines, partner), avoid, hiddenRows);
        painter.restore();
        return;
    }
    // Beyond an absorbing wall the medium is at rest: the lines end at the wall.
    painter.save();
    const TWaves waves = WavesOf(state);
    if (waves.Walled) {
        painter.setClipPath(
            MediumPath(waves.Line, waves.Side, QSize(state.FieldWidth, state.FieldHeight)),
            Qt::IntersectClip);
    }
    for (const TTheoryLine& line : lines) {
        PaintPath(painter, PathOf(line.Pieces), line.Kind, line.Selected, line.Other);
    }
    // Over every line, so that no line crosses out a number.
    for (const TTheoryLine& line : lines) {
        PaintLabel(painter, line);
    }
    painter.restore();
    PaintLegend(painter, TheoryLegendBox(state, lines, avoid, hiddenRows, ScreenScale(painter)),
                lines.front().Selected, lines.front().Other);
    painter.restore();
}

}  // namespace volnaris
