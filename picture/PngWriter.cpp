/*
 * Turns 8-bit gray pixels into a complete PNG in memory and, when saving, passes the finished
 * bytes to the atomic file writer. The view is checked first, then signature, IHDR, image data and
 * IEND are appended to one byte vector in that order. Each row is filtered against the raw row
 * above it and fed to a single deflate stream, whose output is cut into IDAT chunks. Errors travel
 * back as text, with an empty string meaning success, and a failed encoding carries no bytes.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>

#include <zlib.h>

namespace volnaris {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Limits the compressed bytes in one IDAT, not the size of the picture: 150000 compressed bytes
// become two chunks of 65536 and one of 18928.
constexpr std::size_t kIdatCapacity = 64 * 1024;

// The values are written to the file as each row's filter byte, and FilterRow casts 0 to
// kFilterCount - 1 to this type, so they must stay contiguous and in step with the count.
enum Filter : std::uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };
constexpr int kFilterCount = 5;

// Level 6 with the default strategy: on 2048 × 1024 wave pictures level 9 saved 0.1-7 %
// but took up to ten times longer, and Z_FILTERED came out larger.
constexpr int kLevel = 6;
constexpr int kMemLevel = 8;

// PNG stores integers with the highest byte first, whatever the machine's own order: 1024 is
// appended as 0, 0, 4, 0.
void AppendBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// The length field counts the data alone, while the CRC covers type and data but not the length.
// `type` is a four-letter literal whose terminating zero is left out.
void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
                 std::span<const std::uint8_t> data) {
    AppendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const auto* typeBytes = reinterpret_cast<const Bytef*>(type);
    out.insert(out.end(), typeBytes, typeBytes + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, typeBytes, 4);
    if (!data.empty()) {  // crc32 with a null buffer returns the initial value, not crc
        crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    }
    AppendBigEndian32(out, static_cast<std::uint32_t>(crc));
}

// Predicts a pixel as whichever neighbour lies closest to left + up - upLeft. For left 10, up 20
// and upLeft 10 the estimate is 20, so up is returned. Ties must go to left, then up, then upLeft,
// because a decoder repeats the same choice to restore the pixel.
std::uint8_t PaethPredictor(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

/** Writes the filter byte and the filtered row (1 + width bytes) into `out`. */
void ApplyFilter(Filter filter, const std::uint8_t* row, const std::uint8_t* prior, int width,
                 std::uint8_t* out) {
    // Differences below wrap modulo 256, and a decoder undoes them by adding modulo 256.
    // Neighbours left of the first pixel count as 0, which is why x = 0 is handled apart from the
    // loops.
    out[0] = filter;
    std::uint8_t* dst = out + 1;
    switch (filter) {
        case kNone:
            std::memcpy(dst, row, static_cast<std::size_t>(width));
            break;
        case kSub:
            dst[0] = row[0];
            for (int x = 1; x < width; ++x) {
                dst[x] = static_cast<std::uint8_t>(row[x] - row[x - 1]);
            }
            break;
        case kUp:
            for (int x = 0; x < width; ++x) {
                dst[x] = static_cast<std::uint8_t>(row[x] - prior[x]);
            }
            break;
        case kAverage:
            dst[0] = static_cast<std::uint8_t>(row[0] - (prior[0] >> 1));
            for (int x = 1; x < width; ++x) {
                // The sum is formed as int, so it keeps its ninth bit: 200 and 100 average to 150,
                // where an 8-bit sum would wrap to 44 and give 22.
                dst[x] = static_cast<std::uint8_t>(row[x] - ((row[x - 1] + prior[x]) >> 1));
            }
            break;
        case kPaeth:
            // With left and upLeft both 0 the Paeth prediction is simply the pixel above.
            dst[0] = static_cast<std::uint8_t>(row[0] - prior[0]);
            for (int x = 1; x < width; ++x) {
                dst[x] = static_cast<std::uint8_t>(
                    row[x] - PaethPredictor(row[x - 1], prior[x], prior[x - 1]));
            }
            break;
    }
}

// Wave pictures are smooth, so the filter whose residues change least along the row leaves
// deflate the longest repeats. The usual minimum sum of residues picks Paeth nearly everywhere
// on them and gives files 6-25 % larger than this measure.
std::uint64_t Roughness(const std::uint8_t* residues, int width) {
    std::uint64_t sum = 0;
    for (int x = 1; x < width; ++x) {
        // The cast to a signed byte measures the step around the 256 wrap: going from 250 to 4 is
        // -246, which becomes 10, a small change rather than a large one.
        const auto step = static_cast<std::int8_t>(residues[x] - residues[x - 1]);
        sum += static_cast<std::uint64_t>(std::abs(static_cast<int>(step)));
    }
    return sum;
}

/** Chooses and applies a filter for one row; returns the buffer holding the result. */
const std::uint8_t* FilterRow(const std::uint8_t* row, const std::uint8_t* prior, int width,
                              std::uint8_t* best, std::uint8_t* scratch) {
    // Starting at the maximum lets the first filter win at once, so `best` holds a filtered row
    // from then on. Later filters need a strictly lower score, so ties keep the lower number; a
    // row one pixel wide scores 0 throughout and stays unfiltered.
    std::uint64_t bestScore = UINT64_MAX;
    for (int f = 0; f < kFilterCount; ++f) {
        ApplyFilter(static_cast<Filter>(f), row, prior, width, scratch);
        const std::uint64_t score = Roughness(scratch + 1, width);
        if (score < bestScore) {
            bestScore = score;
            // Swaps only the local pointers: the winner is kept without copying and the next
            // filter overwrites the loser. The caller must therefore use the returned pointer,
            // which may be either buffer.
            std::swap(best, scratch);
        }
    }
    return best;
}

/** Owns a deflate stream so that every exit path releases it. */
class Deflater {
public:
    ~Deflater() {
        if (started_) {
            deflateEnd(&stream_);
        }
    }
    int start() {
        // Window bits of 15 select the largest window and the zlib wrapper, which PNG requires
        // around its compressed data.
        const int result =
            deflateInit2(&stream_, kLevel, Z_DEFLATED, 15, kMemLevel, Z_DEFAULT_STRATEGY);
        started_ = result == Z_OK;
        return result;
    }
    z_stream& stream() { return stream_; }
    // Clears the flag first so the destructor does not end the stream a second time. The result is
    // returned because deflateEnd reports a stream that was ended before its data was complete.
    int finish() {
        started_ = false;
        return deflateEnd(&stream_);
    }

private:
    // Zeroed, so zlib uses its own allocator and `msg` is null until zlib sets it.
    z_stream stream_{};
    bool started_ = false;
};

std::string ZlibError(const char* call, int code, const z_stream& stream) {
    return std::string("zlib's ") + call + " returned " + std::to_string(code) +
           (stream.msg != nullptr ? std::string(" (") + stream.msg + ")" : std::string());
}

/** Compresses the filtered rows into IDAT chunks appended to `out`; returns an error or "". */
std::string AppendImageData(std::vector<std::uint8_t>& out, const GrayView& view) {
    Deflater deflater;
    z_stream& zs = deflater.stream();
    if (const int code = deflater.start(); code != Z_OK) {
        return ZlibError("deflateInit2", code, zs);
    }
    std::vector<std::uint8_t> idat(kIdatCapacity);
    zs.next_out = idat.data();
    zs.avail_out = static_cast<uInt>(idat.size());

    // Feeds whatever is in next_in; emits an IDAT whenever the buffer fills.
    auto pump = [&](int flush) -> std::string {
        for (;;) {
            const int code = deflate(&zs, flush);
            // Z_BUF_ERROR only means that no progress was possible. It occurs when the previous
            // call used up the input and filled the buffer exactly, so the extra round finds
            // nothing to do.
            if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) {
                return ZlibError("deflate", code, zs);
            }
            // A full buffer may mean that deflate still holds output, so the loop calls it again
            // even when no input is left.
            if (zs.avail_out == 0) {
                AppendChunk(out, "IDAT", idat);
                zs.next_out = idat.data();
                zs.avail_out = static_cast<uInt>(idat.size());
                continue;
            }
            // Room left over means deflate took all it was given or, when finishing, ended.
            const bool done = flush == Z_FINISH ? code == Z_STREAM_END : zs.avail_in == 0;
            return done ? std::string() : ZlibError("deflate", code, zs);
        }
    };

    const auto rowBytes = static_cast<std::size_t>(view.width) + 1;
    // Holds two filtered rows side by side, the best so far and the scratch one. They can be
    // reused for the next row because pump returns success only once deflate has taken all its
    // input.
    std::vector<std::uint8_t> filtered(2 * rowBytes);
    const std::vector<std::uint8_t> zeroRow(static_cast<std::size_t>(view.width), 0);
    const std::uint8_t* prior = zeroRow.data();
    for (int y = 0; y < view.height; ++y) {
        const std::uint8_t* row = view.pixels + y * view.stride;
        const std::uint8_t* line =
            FilterRow(row, prior, view.width, filtered.data(), filtered.data() + rowBytes);
        // zlib declares next_in without const by default, but deflate only reads through it.
        zs.next_in = const_cast<Bytef*>(line);
        zs.avail_in = static_cast<uInt>(rowBytes);
        if (std::string error = pump(Z_NO_FLUSH); !error.empty()) {
            return error;
        }
        // Filters predict from original pixels, so the raw row is kept here and not the filtered
        // line.
        prior = row;
    }
    if (std::string error = pump(Z_FINISH); !error.empty()) {
        return error;
    }
    // What remains after finishing is less than a full buffer, and nothing if the last chunk came
    // out exactly full; the check avoids an empty IDAT.
    const std::size_t pending = idat.size() - zs.avail_out;
    if (pending > 0) {
        AppendChunk(out, "IDAT", std::span(idat.data(), pending));
    }
    if (const int code = deflater.finish(); code != Z_OK) {
        return ZlibError("deflateEnd", code, zs);
    }
    return {};
}

// Returns the reason a view cannot be encoded, or an empty string. As width is at least 1 by the
// time the stride is compared, zero and negative strides are refused too.
std::string CheckView(const GrayView& view) {
    if (view.width < 1 || view.height < 1) {
        return "a picture of " + std::to_string(view.width) + " x " + std::to_string(view.height) +
               " pixels cannot be a PNG: both sides must be at least 1";
    }
    if (view.pixels == nullptr) {
        return "no pixels were given";
    }
    if (view.stride < view.width) {
        return "rows of " + std::to_string(view.width) + " pixels cannot be " +
               std::to_string(view.stride) + " bytes apart";
    }
    return {};
}

PngEncoding Encode(const GrayView& view) {
    PngEncoding result;
    result.error = CheckView(view);
    if (!result.error.empty()) {
        return result;
    }
    try {
        std::vector<std::uint8_t>& out = result.bytes;
        out.insert(out.end(), kSignature.begin(), kSignature.end());

        std::vector<std::uint8_t> header;
        AppendBigEndian32(header, static_cast<std::uint32_t>(view.width));
        AppendBigEndian32(header, static_cast<std::uint32_t>(view.height));
        // Bit depth 8, gray, deflate, adaptive filtering, no interlace.
        header.insert(header.end(), {8, 0, 0, 0, 0});
        AppendChunk(out, "IHDR", header);

        result.error = AppendImageData(out, view);
        if (!result.error.empty()) {
            // Chunks may already have been appended, so they are dropped to keep a partial PNG
            // from being returned with the error.
            result.bytes.clear();
            return result;
        }
        AppendChunk(out, "IEND", {});
    } catch (const std::bad_alloc&) {
        result.bytes.clear();
        result.error = "out of memory while encoding a picture of " + std::to_string(view.width) +
                       " x " + std::to_string(view.height) + " pixels";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

PngEncoding EncodePng(const GrayView& view) {
    return Encode(view);
}

PngEncoding EncodePng(const GrayImage& image) {
    return EncodePng(GrayView::of(image));
}

// Encoding is complete before the path is touched, so a picture that cannot be encoded leaves an
// existing file as it was.
WriteResult SavePng(const std::string& path, const GrayView& view) {
    const PngEncoding png = EncodePng(view);
    if (!png.ok) {
        return WriteResult::contentFailure(path, png.error);
    }
    return WriteFileAtomically(path, png.bytes);
}

WriteResult SavePng(const std::string& path, const GrayImage& image) {
    return SavePng(path, GrayView::of(image));
}

}  // namespace volnaris
