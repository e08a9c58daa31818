/*
 * Holds an 8-bit gray picture in one zeroed block of bytes, which can be filled whole or copied in
 * part.
 */
#include "GrayImage.h"

#include <algorithm>
#include <cstring>

namespace volnaris {

GrayImage::GrayImage(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

void GrayImage::fill(std::uint8_t gray) {
    std::fill(pixels_.begin(), pixels_.end(), gray);
}

GrayImage GrayImage::copyRegion(int width, int height) const {
    GrayImage out(std::min(width, width_), std::min(height, height_));
    for (int y = 0; y < out.height_; ++y) {
        // Copied by rows, since the two widths, and so the row starts, may differ.
        std::memcpy(out.row(y), row(y), static_cast<std::size_t>(out.width_));
    }
    return out;
}

}  // namespace volnaris
