#include "marks/Marks.h"

#include <QPainter>

#include "marks/ScreenLineMarks.h"
#include "marks/SourceRings.h"

namespace volnaris {

void PaintMarks(QPainter& painter, const TSimulationState& state, const TMarks& marks) {
    if (marks.ScreenLine) {
        PaintScreenLine(painter, *marks.ScreenLine);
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

}  // namespace volnaris
