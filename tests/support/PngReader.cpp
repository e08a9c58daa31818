/*
 * Walks the chunks of a PNG, joins the IDAT bodies, inflates them with zlib and undoes the row
 * filters to get gray bytes. The chunk loop only collects and checks the structure; the header
 * values are judged after it, before any buffer is sized from them. Reading stops at the first
 * failure with `error` set, and the fields filled until then stay in the result.
 */
#include "PngReader.h"

#include <cstdlib>
#include <cstring>

#include <zlib.h>

namespace volnaris::testing {

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Picks whichever of left, above and above-left lies nearest to a + b - c; a tie goes to a, then
// b. With a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and b is taken.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// Inflates in a single call into `out`, which the caller has already sized to the expected length.
// The stream must end, fill `out` exactly and use up the input, so a short picture, a long one and
// trailing bytes are all errors. An empty string means success.
std::string inflateAll(const std::vector<std::uint8_t>& compressed,
                       std::vector<std::uint8_t>& out) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        return "inflateInit failed";
    }
    zs.next_in = const_cast<Bytef*>(compressed.data());
    zs.avail_in = static_cast<uInt>(compressed.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int code = inflate(&zs, Z_FINISH);
    const bool whole = code == Z_STREAM_END && zs.avail_out == 0 && zs.avail_in == 0;
    inflateEnd(&zs);
    return whole ? ""
                 : "image data is not one zlib stream of the expected size (inflate returned " +
                       std::to_string(code) + ")";
}

}  // namespace

// Goes from left to right because filters 1, 3 and 4 read the byte just rebuilt at `row[x - 1]`.
// Neighbours beyond the left edge count as 0. `prior` must hold `width` rebuilt bytes, zeros for
// the first row. Filter 0 predicts 0 and so copies the residues.
void unfilterRow(int filter, const std::uint8_t* residues, const std::uint8_t* prior, int width,
                 std::uint8_t* row) {
    for (int x = 0; x < width; ++x) {
        const int a = x > 0 ? row[x - 1] : 0;
        const int b = prior[x];
        const int c = x > 0 ? prior[x - 1] : 0;
        int predicted = 0;
        switch (filter) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4:
                predicted = paeth(a, b, c);
                break;
            default:
                break;
        }
        // The cast keeps the sum modulo 256, as the filters require: 200 + 100 is stored as 44.
        row[x] = static_cast<std::uint8_t>(residues[x] + predicted);
    }
}

DecodedPng readGrayPng(std::span<const std::uint8_t> file) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    DecodedPng png;
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        png.error = "bad signature";
        return png;
    }
    std::vector<std::uint8_t> compressed;
    std::vector<std::string> order;
    std::size_t at = 8;
    while (at < file.size()) {
        // Length, type and CRC take 4 bytes each, so even an empty chunk needs 12.
        if (file.size() - at < 12) {
            png.error = "truncated chunk header";
            return png;
        }
        const std::uint32_t length = bigEndian32(&file[at]);
        // Cannot wrap, as the check above left at least 12 bytes.
        if (file.size() - at - 12 < length) {
            png.error = "chunk runs past the end";
            return png;
        }
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        // The CRC covers the type and the data, but not the length field.
        const uLong crc = crc32(0L, &file[at + 4], 4 + length);
        if (crc != bigEndian32(data + length)) {
            png.error = "bad CRC in " + type;
            return png;
        }
        // Tested before the type is looked at, so a second IEND is refused as well.
        if (!order.empty() && order.back() == "IEND") {
            png.error = "data after IEND";
            return png;
        }
        if (type == "IHDR") {
            if (!order.empty() || length != 13) {
                png.error = "misplaced or malformed IHDR";
                return png;
            }
            png.width = bigEndian32(data);
            png.height = bigEndian32(data + 4);
            png.bitDepth = data[8];
            png.colourType = data[9];
            png.compression = data[10];
            png.filterMethod = data[11];
            png.interlace = data[12];
        } else if (type == "IDAT") {
            if (order.empty() || (order.back() != "IHDR" && order.back() != "IDAT")) {
                png.error = "IDAT chunks are not consecutive after IHDR";
                return png;
            }
            compressed.insert(compressed.end(), data, data + length);
            ++png.idatCount;
        } else if (type == "IEND") {
            if (length != 0) {
                png.error = "IEND carries data";
                return png;
            }
        } else {
            png.error = "unexpected chunk " + type;
            return png;
        }
        order.push_back(type);
        at += 12 + length;
    }
    // A file may end at a chunk boundary without IEND. IHDR needs no test of its own, since IDAT
    // is accepted only after it.
    if (order.empty() || order.back() != "IEND" || png.idatCount == 0) {
        png.error = "missing IHDR, IDAT or IEND";
        return png;
    }
    // The cap of 65536 a side lets `width + 1` and the 32-bit row offsets below fit: the last row
    // starts at 65535 × 65536 at most, just under 2^32.
    if (png.bitDepth != 8 || png.colourType != 0 || png.width == 0 || png.height == 0 ||
        png.width > 1u << 16 || png.height > 1u << 16) {
        png.error = "not an 8-bit gray picture this reader handles";
        return png;
    }

    // Each row is preceded by its filter type, so a picture 334 wide takes 335 bytes a row.
    const std::size_t stride = png.width + 1;
    std::vector<std::uint8_t> filtered(stride * png.height);
    png.error = inflateAll(compressed, filtered);
    if (!png.error.empty()) {
        return png;
    }
    png.pixels.assign(std::size_t{png.width} * png.height, 0);
    const std::vector<std::uint8_t> zeroRow(png.width, 0);
    const std::uint8_t* prior = zeroRow.data();
    for (std::uint32_t y = 0; y < png.height; ++y) {
        const std::uint8_t* line = &filtered[y * stride];
        if (line[0] > 4) {
            png.error = "unknown filter type " + std::to_string(line[0]);
            return png;
        }
        png.filtersUsed.insert(line[0]);
        std::uint8_t* row = &png.pixels[y * png.width];
        unfilterRow(line[0], line + 1, prior, static_cast<int>(png.width), row);
        // The next row is predicted from rebuilt pixels, not from filtered bytes; `png.pixels` is
        // not resized in the loop, so the pointer stays good.
        prior = row;
    }
    return png;
}

}  // namespace volnaris::testing
