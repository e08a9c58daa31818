#include "marks/Marks.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>

#include "marks/RulerMarks.h"
#include "marks/ScreenLineMarks.h"
#include "marks/SourceRings.h"
#include "marks/TheoryLineMarks.h"
#include "measure/TheoryLines.h"

namespace volnaris {

double SelectedWavelength(const TSimulationState& state) {
    const int sel = state.SelIndex;
    return sel >= 1 && sel <= state.SourceCount ? double(state.Sources[sel].Len) : 0.0;
}

void PaintMarks(QPainter& painter, const TSimulationState& state, const TMarks& marks) {
    if (marks.TheoryLines) {
        PaintTheoryLines(painter, TheoryLines(state));
    }
    if (marks.ScreenLine) {
        PaintScreenLine(painter, *marks.ScreenLine);
    }
    if (marks.Ruler) {
        PaintRuler(painter, *marks.Ruler, SelectedWavelength(state),
                   QSize(state.FieldWidth, state.FieldHeight));
    }
    if (marks.Sources) {
        PaintSourceRings(painter, QPoint(0, 0), state);
    }
}

QImage MarkedPicture(const GrayView& field, const TSimulationState& state, const TMarks& marks) {
    QImage picture(field.width, field.height, QImage::Format_RGB32);
    for (int y = 0; y < field.height; ++y) {
        const std::uint8_t* gray = field.pixels + y * field.stride;
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < field.width; ++x) {
            row[x] = qRgb(gray[x], gray[x], gray[x]);
        }
    }
    QPainter painter(&picture);
    painter.setClipRect(picture.rect());
    PaintMarks(painter, state, marks);
    return picture;
}

std::optional<std::vector<std::uint8_t>> EncodeMarkedPng(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace volnaris
