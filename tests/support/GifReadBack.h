#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace volnaris::testing {

/** One frame of a GIF as giflib decoded it. */
struct GifFrame {
    int left = -1;
    int top = -1;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    bool ownPalette = false;
    int delay = -1;  // hundredths of a second from the graphics control extension; -1 without one
    std::vector<std::uint8_t> indices;  // palette indices, row by row
};

/** What giflib's DGifSlurp found in a GIF file. */
struct GifReadBack {
    std::string error;    // empty when giflib read the whole file
    std::string version;  // the signature the file starts with, "GIF89a" or "GIF87a"
    int width = 0;
    int height = 0;
    std::vector<std::array<int, 3>> palette;  // the global colour table, empty without one
    std::optional<int> loopCount;             // from a NETSCAPE2.0 extension, if there is one
    int applicationExtensions = 0;
    std::vector<GifFrame> frames;
};

/** Reads a GIF file completely with giflib. */
GifReadBack readGif(const std::string& path);

}  // namespace volnaris::testing
