/*
 * Builds a whole mono 16-bit WAV file in memory: a fixed 44-byte header, then the samples.
 * encodeWav() appends the fields in file order through two small helpers, and WavFileSize() works
 * out the same length from the same constants without building anything.
 */
#include "WavWriter.h"

#include <string_view>

namespace volnaris {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;

void appendTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// Shifting gives the same byte order on every machine: 44 in four bytes becomes 2C 00 00 00.
void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

std::uint64_t WavFileSize(std::uint64_t sampleCount) {
    return kHeaderBytes + sampleCount * kBlockAlign;
}

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    // A minute at 48 kHz is far below the 4 GiB that RIFF's 32-bit sizes allow.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    appendTag(out, "RIFF");
    // RIFF's size leaves out the tag and the size field itself: 100 samples make 200 data bytes,
    // so 236 is stored.
    appendLittleEndian(out, kHeaderBytes - 8 + dataBytes, 4);
    appendTag(out, "WAVE");
    appendTag(out, "fmt ");
    // The length of the six fields that follow, up to the data tag.
    appendLittleEndian(out, 16, 4);
    appendLittleEndian(out, kPcm, 2);
    appendLittleEndian(out, kChannels, 2);
    appendLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    appendLittleEndian(out, static_cast<std::uint32_t>(sampleRate) * kBlockAlign, 4);
    appendLittleEndian(out, kBlockAlign, 2);
    appendLittleEndian(out, kBitsPerSample, 2);
    appendTag(out, "data");
    appendLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        appendLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

}  // namespace volnaris
