/*
 * Draws the switched-on marks over a field and builds the picture that is saved with them.
 * MarkedPicture copies the gray pixels into a colour image, has PaintMarks draw over them and adds
 * the caption below; EncodeMarkedPng then turns the result into bytes. The order of calls in
 * PaintMarks is the stacking order, since later marks cover earlier ones.
 */
#include "marks/Marks.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>

#include "SourceTable.h"
#include "marks/PictureCaption.h"
#include "marks/RulerMarks.h"
#include "marks/ScreenLineMarks.h"
#include "marks/SourceRings.h"
#include "marks/TheoryLineMarks.h"
#include "marks/WallMarks.h"
#include "measure/TheoryLines.h"

namespace volnaris {

// Slots count from 1, so a `SelIndex` of 0 or past `SourceCount` means no selection; the 0
// returned then leaves the ruler without ticks.
double SelectedWavelength(const TSimulationState& state) {
    const int sel = state.SelIndex;
    return sel >= 1 && sel <= state.SourceCount ? double(state.Sources[sel].Len) : 0.0;
}

std::vector<TSegment> MarkedSegments(const TMarks& marks) {
    std::vector<TSegment> segments;
    for (const std::optional<TSegment>& segment : {marks.ScreenLine, marks.Ruler}) {
        if (segment) {
            segments.push_back(*segment);
        }
    }
    return segments;
}

void PaintMarks(QPainter& painter, const TSimulationState& state, const TMarks& marks) {
    if (marks.Wall) {
        PaintWall(painter, *marks.Wall, MediumSide(marks.Wall->Line, UsedSources(state)),
                  QSize(state.FieldWidth, state.FieldHeight));
    }
    // An empty set of lines is still passed on: PaintTheoryLines then shows the reason in a box.
    if (marks.TheoryLines) {
        PaintTheoryLines(painter, state, TheoryLines(state, marks.TheoryPartner, marks.HiddenRows),
                         TheoryPartner(state, marks.TheoryPartner), MarkedSegments(marks),
                         marks.HiddenRows);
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

QImage MarkedPicture(const GrayView& field, const TSimulationState& state, const TMarks& marks,
                     const QString& title) {
    const int caption = CaptionHeight(state, title);
    QImage picture(field.width, field.height + caption, QImage::Format_RGB32);
    for (int y = 0; y < field.height; ++y) {
        // Rows lie `stride` bytes apart, which may differ from `width`.
        const std::uint8_t* gray = field.pixels + y * field.stride;
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < field.width; ++x) {
            row[x] = qRgb(gray[x], gray[x], gray[x]);
        }
    }
    QPainter painter(&picture);
    // Marks near the bottom edge must not spill into the caption's band; the caption itself needs
    // the clip off again.
    painter.setClipRect(QRect(0, 0, field.width, field.height));
    PaintMarks(painter, state, marks);
    painter.setClipping(false);
    PaintCaption(painter, field.height, field.width, state, title);
    return picture;
}

std::optional<std::vector<std::uint8_t>> EncodeMarkedPng(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A null picture, as a field without pixels gives, ends here as well as a failed write.
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace volnaris
