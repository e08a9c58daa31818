#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GrayImage.h"
#include "GrayView.h"
#include "SafeFileWriter.h"

namespace volnaris {

/** PNG file contents, or the reason there are none. */
struct PngEncoding {
    bool ok = false;
    std::string error;  // why encoding failed, as a phrase such as "no pixels were given"
    std::vector<std::uint8_t> bytes;
};

/** Encodes the pixels as an 8-bit grayscale PNG; width and height must be at least 1. */
PngEncoding EncodePng(const GrayView& view);
/** Encodes the whole picture as an 8-bit grayscale PNG. */
PngEncoding EncodePng(const GrayImage& image);

/** Encodes and writes the PNG file, replacing `path` only if everything succeeded. */
WriteResult SavePng(const std::string& path, const GrayView& view);
/** Saves the whole picture as a PNG file, replacing `path` only if everything succeeded. */
WriteResult SavePng(const std::string& path, const GrayImage& image);

}  // namespace volnaris
