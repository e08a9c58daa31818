/*
 * Plots the recent history of two probe values as curves on one vertical axis from min to max.
 * SetHistory stores the values and asks for a repaint; paintEvent then rebuilds the whole chart
 * from them. The plot area is worked out first from the font's size, and the marks, curves, legend
 * and frame numbers are placed from it.
 */
#include "TimeChart.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace volnaris {
namespace {

// The ranges of the probe bars ProgressAll and ProgressSel.
constexpr double AllRange = 6550;
constexpr double SelRange = 655;

}  // namespace

TTimeChart::TTimeChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(300, 140);
    // Qt does not clear the background with this set, so paintEvent has to fill the whole widget
    // before it may return.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The newest value comes last and belongs to `lastFrame`; a `selected` of 0 drops the source's
// legend entry but not its curve.
void TTimeChart::SetHistory(std::vector<TProbeValues> values, std::int64_t lastFrame, int selected,
                            QColor colour) {
    values_ = std::move(values);
    lastFrame_ = lastFrame;
    selected_ = selected;
    colour_ = colour;
    update();
}

void TTimeChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    const int left = metrics.horizontalAdvance(QStringLiteral("- max -")) + 6;
    const QRect plot(left, line + 4, width() - left - 8, height() - 2 * line - 10);
    if (plot.width() < 10 || plot.height() < 10) {
        return;
    }
    // Share 1 is the top edge, 0 the middle, -1 the bottom: with top 20 and height 100, a share of
    // 0.5 lands at 45.
    const auto yOf = [&](double share) { return plot.top() + (1 - share) * plot.height() / 2.0; };

    // The bars' marks: max, 0 and min.
    const std::array<std::pair<double, const char*>, 3> marks{
        {{1, "- max -"}, {0, "- 0 -"}, {-1, "- min -"}}};
    for (const auto& [share, text] : marks) {
        const int y = static_cast<int>(yOf(share));
        painter.setPen(share == 0 ? QPen(Qt::darkGray, 1) : QPen(Qt::lightGray, 1, Qt::DashLine));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, y - line / 2, left - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromUtf8(text));
    }
    painter.setPen(Qt::darkGray);
    painter.drawRect(plot.adjusted(0, 0, -1, -1));

    const int count = static_cast<int>(values_.size());
    const auto xOf = [&](int i) {
        // Five values in a plot 101 pixels wide stand 25 apart; below two values, count - 1 would
        // divide by zero.
        return count < 2 ? plot.right()
                         : plot.left() + static_cast<double>(i) * (plot.width() - 1) / (count - 1);
    };
    const auto curve = [&](auto valueOf, double range) {
        QPainterPath path;
        for (int i = 0; i < count; ++i) {
            const QPointF p(xOf(i), yOf(valueOf(values_[i]) / range));
            if (i == 0) {
                path.moveTo(p);
            } else {
                path.lineTo(p);
            }
        }
        return path;
    };
    // Without the clip, values beyond their range would run over the legend and the frame numbers.
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour_, 1.5));
    // Each curve has its own range: 65.5 here and 655 in All both rise a tenth of the way to max.
    painter.drawPath(curve([](const TProbeValues& v) { return v.Sel; }, SelRange));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawPath(curve([](const TProbeValues& v) { return v.All; }, AllRange));
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Legend above, frame numbers below.
    painter.setPen(Qt::black);
    painter.drawText(QPoint(plot.left(), line), QStringLiteral("— Σ (сумма)"));
    if (selected_ > 0) {
        painter.setPen(colour_);
        painter.drawText(
            QPoint(plot.left() + metrics.horizontalAdvance(QStringLiteral("— Σ (сумма)    ")),
                   line),
            QStringLiteral("— выбранный источник %1").arg(selected_));
    }
    painter.setPen(Qt::black);
    const int bottom = plot.bottom() + line + 2;
    if (count > 0) {
        // One value stands for one frame: 50 values ending at frame 120 start at 71.
        painter.drawText(QPoint(plot.left(), bottom),
                         QStringLiteral("кадр %1").arg(lastFrame_ - count + 1));
    }
    const QString last = QStringLiteral("кадр %1").arg(lastFrame_);
    painter.drawText(QPoint(plot.right() - metrics.horizontalAdvance(last), bottom), last);
}

}  // namespace volnaris
