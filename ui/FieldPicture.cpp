/*
 * Presents the simulation's frame and an amplitude map, made on first demand, as images over their
 * own pixel buffers. Until Prepare has made the map, Shown and Visible answer an amplitude request
 * with the frame.
 */
#include "FieldPicture.h"

#include "VisibleField.h"

namespace volnaris {
namespace {

// Rows are packed, so the width is also the bytes per line; `image` must outlive the result.
QImage SeenAsQImage(const GrayImage& image) {
    return QImage(image.data(), image.width(), image.height(), image.width(),
                  QImage::Format_Grayscale8);
}

}  // namespace

TFieldPicture::TFieldPicture(TSimulationState& state) : state_(state) {
    state_.FieldImage.fill(128);
    frame_ = SeenAsQImage(state_.FieldImage);
}

bool TFieldPicture::Prepare(TFieldView view) {
    if (view != TFieldView::Amplitude) {
        return false;
    }
    const bool made = !amplitudeMap_;
    if (made) {
        amplitudeMap_ = std::make_unique<TAmplitudeMap>();
        amplitude_ = SeenAsQImage(amplitudeMap_->Image());
    }
    // Update stands first so that a new map is filled too; `made || Update` would skip it.
    return amplitudeMap_->Update(state_) || made;
}

const QImage& TFieldPicture::Shown(TFieldView view) const {
    return view == TFieldView::Amplitude && !amplitude_.isNull() ? amplitude_ : frame_;
}

GrayView TFieldPicture::Visible(TFieldView view) const {
    if (view == TFieldView::Amplitude && amplitudeMap_) {
        return GrayView::topLeft(amplitudeMap_->Image(), state_.FieldWidth, state_.FieldHeight);
    }
    return VisibleField(state_);
}

}  // namespace volnaris
