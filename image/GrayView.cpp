/*
 * Makes views that borrow an image's pixels, so the image must outlive them.
 */
#include "GrayView.h"

#include <algorithm>

namespace volnaris {

GrayView GrayView::of(const GrayImage& image) {
    return {image.data(), image.width(), image.width(), image.height()};
}

GrayView GrayView::topLeft(const GrayImage& image, int width, int height) {
    // The stride stays the image's full row length.
    return {image.data(), image.width(), std::min(width, image.width()),
            std::min(height, image.height())};
}

}  // namespace volnaris
