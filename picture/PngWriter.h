#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GrayImage.h"
#include "SafeFileWriter.h"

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

/** PNG file contents, or the reason there are none. */
struct PngEncoding {
    bool ok = false;
    std::string error;  // why encoding failed, as a phrase such as "no pixels were given"
    std::vector<std::uint8_t> bytes;
};

/** Encodes the pixels as an 8-bit grayscale PNG; width and height must be at least 1. */
PngEncoding encodePng(const GrayView& view);
/** Encodes the whole picture as an 8-bit grayscale PNG. */
PngEncoding encodePng(const GrayImage& image);

/** Encodes and writes the PNG file, replacing `path` only if everything succeeded. */
WriteResult savePng(const std::string& path, const GrayView& view);
/** Saves the whole picture as a PNG file, replacing `path` only if everything succeeded. */
WriteResult savePng(const std::string& path, const GrayImage& image);

}  // namespace volnaris
