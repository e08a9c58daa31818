#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace volnaris {

/** An 8-bit grayscale picture: one byte a pixel, 0 black, 255 white, row 0 at the top. */
class GrayImage {
public:
    /** A blank picture: every byte 0. */
    GrayImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    /** Start of row y; rows are contiguous, width() bytes each. */
    std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint8_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }

    std::uint8_t pixel(int x, int y) const { return row(y)[x]; }
    void setPixel(int x, int y, std::uint8_t v) { row(y)[x] = v; }

    void fill(std::uint8_t gray);

    /** The top-left width × height region as a picture of its own. */
    GrayImage copyRegion(int width, int height) const;

    const std::uint8_t* data() const { return pixels_.data(); }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace volnaris
