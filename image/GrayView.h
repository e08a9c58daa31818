#pragma once

#include <cstddef>
#include <cstdint>

#include "GrayImage.h"

namespace volnaris {

/** Read-only rows of 8-bit gray pixels: `height` rows of `width` bytes, `stride` bytes apart. */
struct GrayView {
    const std::uint8_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    /** The whole picture. */
    static GrayView of(const GrayImage& image);
    /** The top-left width × height region, clipped to the picture as GrayImage::copyRegion does. */
    static GrayView topLeft(const GrayImage& image, int width, int height);
};

}  // namespace volnaris
