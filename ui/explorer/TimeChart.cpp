/*
 * Plots two series of probe values against frames, over a cached picture of the axes and legend.
 * SetHistory replaces the data and asks for a repaint; paintEvent rebuilds the cache if it is
 * null, copies it, and draws the curves and frame numbers on top. The cache is dropped on a resize
 * or a change of selection or colour, and PlotRect gives both layers the same geometry.
 */
#include "TimeChart.h"

#include <QPainter>
#include <QPolygonF>
#include <array>

namespace volnaris {
namespace {

// The ranges of the probe bars ProgressAll and ProgressSel.
constexpr double AllRange = 6550;
// A tenth of the range above, so the selected curve is magnified: a value of 655 reaches the top
// here but rises just a tenth of that height on the sum's curve.
constexpr double SelRange = 655;
const QString SumLegend = QStringLiteral("— Σ (сумма)");

}  // namespace

TTimeChart::TTimeChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(300, 140);
    // Qt no longer clears the widget before a paint, so each way through paintEvent must cover the
    // whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTimeChart::SetHistory(std::vector<TProbeValues> values, std::int64_t lastFrame, int selected,
                            QColor colour) {
    // Compared before the members are overwritten below; afterwards a change could not be seen and
    // the old legend would stay.
    if (selected != selected_ || colour != colour_) {
        background_ = QPixmap();  // the legend names the selected source
    }
    values_ = std::move(values);
    lastFrame_ = lastFrame;
    selected_ = selected;
    colour_ = colour;
    update();
}

QRect TTimeChart::PlotRect() const {
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const int left = metrics.horizontalAdvance(QStringLiteral("- max -")) + 6;
    // One text line is kept above for the legend and one below for the frame numbers. With a line
    // of 15 and a height of 140, the plot starts at 19 and is 100 high, leaving 21 below.
    return {left, line + 4, width() - left - 8, height() - 2 * line - 10};
}

void TTimeChart::PaintBackground() {
    // Everything but the curves and the frame numbers: drawn once per size and selection, so
    // that a frame repaints only what moves.
    background_ = QPixmap(size() * devicePixelRatioF());
    // The pixmap is sized in device pixels, and the ratio lets the painter go on in widget
    // coordinates: 420 × 170 at a ratio of 2 is stored as 840 × 340.
    background_.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(&background_);
    painter.setFont(font());
    painter.fillRect(rect(), Qt::white);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const QRect plot = PlotRect();
    const std::array<std::pair<double, const char*>, 3> marks{
        {{1, "- max -"}, {0, "- 0 -"}, {-1, "- min -"}}};
    for (const auto& [share, text] : marks) {
        // Shares 1, 0 and -1 fall at the top, middle and bottom: 19, 69 and 119 for a plot that
        // starts at 19 and is 100 high. The curves use the same formula, so they match these
        // marks.
        const int y = static_cast<int>(plot.top() + (1 - share) * plot.height() / 2.0);
        painter.setPen(share == 0 ? QPen(Qt::darkGray, 1) : QPen(Qt::lightGray, 1, Qt::DashLine));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, y - line / 2, plot.left() - 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(text));
    }
    painter.setPen(Qt::darkGray);
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(QPoint(plot.left(), line), SumLegend);
    if (selected_ > 0) {
        painter.setPen(colour_);
        painter.drawText(
            QPoint(plot.left() + metrics.horizontalAdvance(SumLegend + QStringLiteral("    ")),
                   line),
            QStringLiteral("— выбранный источник %1").arg(selected_));
    }
}

void TTimeChart::resizeEvent(QResizeEvent*) {
    background_ = QPixmap();
}

void TTimeChart::paintEvent(QPaintEvent*) {
    const QRect plot = PlotRect();
    if (plot.width() < 10 || plot.height() < 10) {
        QPainter(this).fillRect(rect(), Qt::white);
        return;
    }
    if (background_.isNull()) {
        PaintBackground();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);

    const int count = static_cast<int>(values_.size());
    const auto curve = [&](auto valueOf, double range) {
        QPolygonF points(count);
        for (int i = 0; i < count; ++i) {
            const double x =
                count < 2 ? plot.right()
                          : plot.left() + static_cast<double>(i) * (plot.width() - 1) / (count - 1);
            const double share = valueOf(values_[static_cast<std::size_t>(i)]) / range;
            points[i] = QPointF(x, plot.top() + (1 - share) * plot.height() / 2.0);
        }
        return points;
    };
    painter.save();
    // Values beyond a curve's range are cut at the plot's edge and do not run over the labels.
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    // Thin cosmetic lines: the raster engine draws them without building an outline.
    QPen pen(colour_, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPolyline(curve([](const TProbeValues& v) { return v.Sel; }, SelRange));
    pen.setColor(Qt::black);
    painter.setPen(pen);
    painter.drawPolyline(curve([](const TProbeValues& v) { return v.All; }, AllRange));
    painter.restore();

    const QFontMetrics metrics = fontMetrics();
    const int bottom = plot.bottom() + metrics.height() + 2;
    painter.setPen(Qt::black);
    if (count > 0) {
        // The frame of the oldest value: 240 values ending at frame 500 begin at 261.
        painter.drawText(QPoint(plot.left(), bottom),
                         QStringLiteral("кадр %1").arg(lastFrame_ - count + 1));
    }
    const QString last = QStringLiteral("кадр %1").arg(lastFrame_);
    painter.drawText(QPoint(plot.right() - metrics.horizontalAdvance(last), bottom), last);
}

}  // namespace volnaris
