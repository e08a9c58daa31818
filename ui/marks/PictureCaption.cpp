/*
 * Lays out and paints the band under a saved picture: a title row, then a row with a scale bar and
 * its text, each present only when there is something to show. CaptionHeight and PaintCaption
 * share the same row count, so the space reserved in the image matches what is painted, provided
 * both get the same state and title.
 */
#include "marks/PictureCaption.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "marks/MarksFont.h"

namespace volnaris {
namespace {

constexpr int Padding = 4;
constexpr int RowHeight = 18;
constexpr int TitlePixels = 13;
constexpr int MostDivisions = 10;
constexpr double TickHeight = 5;

int Wavelength(const TSimulationState& state) {
    const int sel = state.SelIndex;
    return sel >= 1 && sel <= state.SourceCount ? state.Sources[sel].Len : 0;
}

int Rows(const TSimulationState& state, const QString& title) {
    return (title.isEmpty() ? 0 : 1) + (Wavelength(state) > 0 ? 1 : 0);
}

/** A bar of whole wavelengths with a tick at each, at the field's own scale; its right end. */
double PaintScaleBar(QPainter& painter, QPointF start, int wavelength, int divisions) {
    // The flat cap keeps the bar's length true to the field: 9 divisions of 25 pixels end exactly
    // 225 from the start.
    const double end = start.x() + double(divisions) * wavelength;
    painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(start.x(), start.y()), QPointF(end, start.y()));
    for (int i = 0; i <= divisions; ++i) {
        const double x = start.x() + double(i) * wavelength;
        // Inner ticks are 3 pixels high against 5 at the ends, so the bar's limits stand out.
        const double up = i == 0 || i == divisions ? TickHeight : TickHeight * 0.6;
        painter.drawLine(QPointF(x, start.y() - up), QPointF(x, start.y()));
    }
    return end;
}

}  // namespace

// Both rows give 2 * 4 + 2 * 18 = 44, which CaptionMostHeight has to match; one row gives 26.
int CaptionHeight(const TSimulationState& state, const QString& title) {
    const int rows = Rows(state, title);
    return rows == 0 ? 0 : 2 * Padding + rows * RowHeight;
}

QString CaptionScaleText(const TSimulationState& state) {
    const int wavelength = Wavelength(state);
    QString text = QStringLiteral("одно деление — λ = %1 пикс.").arg(wavelength);
    // One source with another wavelength is enough to name the selected one. A valid selection is
    // expected here, which PaintCaption checks before calling.
    for (int k = 1; k <= state.SourceCount; ++k) {
        if (state.Sources[k].Len != wavelength) {
            return text + QStringLiteral(" (источник %1)").arg(state.SelIndex);
        }
    }
    return text;
}

void PaintCaption(QPainter& painter, int top, int width, const TSimulationState& state,
                  const QString& title) {
    const int height = CaptionHeight(state, title);
    if (height == 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, top, width, height), Qt::white);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    // The half pixel centres the line on the band's first row; on a whole coordinate, antialiasing
    // would smear it over two rows.
    painter.drawLine(QPointF(0, top + 0.5), QPointF(width, top + 0.5));
    double row = top + Padding;
    const double textWidth = std::max(width - 2 * Padding, 1);
    if (!title.isEmpty()) {
        QFont font = MarksFont();
        font.setPixelSize(TitlePixels);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QString shown = QFontMetricsF(font).elidedText(title, Qt::ElideRight, textWidth);
        painter.drawText(QRectF(Padding, row, textWidth, RowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, shown);
        row += RowHeight;
    }
    if (const int wavelength = Wavelength(state); wavelength > 0) {
        // Replaces the title's bold font before the text is measured, as the metrics come from the
        // painter's font.
        painter.setFont(MarksFont());
        const QString text = CaptionScaleText(state);
        const QFontMetricsF metrics(painter.font());
        // As many wavelengths as fit beside the text, up to ten; none when not even one does.
        const double room = textWidth - metrics.horizontalAdvance(text) - 8;
        // With width 400, a text 150 wide and λ = 25, the room is 392 - 150 - 8 = 234 and 9
        // divisions fit. A negative room gives no bar, and the text starts at the padding.
        const int divisions = std::min(MostDivisions, int(room / wavelength));
        double left = Padding;
        if (divisions >= 1) {
            // The bar lies 3 below the row's middle because its ticks rise from it.
            left = PaintScaleBar(painter, QPointF(Padding, row + RowHeight / 2.0 + 3), wavelength,
                                 divisions) +
                   8;
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, row, std::max(width - Padding - left, 1.0), RowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, width - Padding - left));
    }
    painter.restore();
}

}  // namespace volnaris
