/*
 * Encodes samples as a WAV file and checks the header field by field at fixed offsets, then reads
 * the whole back with ParseWav and compares the samples. A second test does the same offsets for
 * an empty sound.
 */
#include "WavWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundChecks.h"

namespace volnaris {
namespace {

// Puts bytes together lowest first: 02 01 gives 0x0102. It does not check the range, so callers
// assert the size beforehand.
std::uint32_t At(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return value;
}

TEST(WavWriter, WritesTheCanonicalHeaderOfMono16BitPcm) {
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 258};
    const std::vector<std::uint8_t> wav = encodeWav(samples, 48000);
    ASSERT_EQ(wav.size(), WavFileSize(samples.size()));
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and length: 56 - 8 = 48.
    EXPECT_EQ(At(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(At(wav, 16, 4), 16u);     // the format chunk's size
    EXPECT_EQ(At(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(At(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(At(wav, 24, 4), 48000u);  // samples a second
    EXPECT_EQ(At(wav, 28, 4), 96000u);  // bytes a second
    EXPECT_EQ(At(wav, 32, 2), 2u);      // bytes a sample
    EXPECT_EQ(At(wav, 34, 2), 16u);     // bits a sample
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(At(wav, 40, 4), 12u);
    // Little-endian two's complement.
    EXPECT_EQ(At(wav, 44 + 2 * 4, 2), 0x8000u);
    // Sample 5 is 258, or 0x0102, whose two bytes differ, so swapped bytes would read as 0x0201.
    EXPECT_EQ(At(wav, 44 + 2 * 5, 2), 0x0102u);

    const auto read = testing::ParseWav(wav);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sampleRate, 48000);
    EXPECT_EQ(read->channels, 1);
    EXPECT_EQ(read->samples, samples);
}

TEST(WavWriter, NoSamplesIsAnEmptyDataChunk) {
    const std::vector<std::uint8_t> wav = encodeWav({}, 8000);
    ASSERT_EQ(wav.size(), 44u);
    // Still counts the rest of the header: 44 - 8 = 36.
    EXPECT_EQ(At(wav, 4, 4), 36u);
    EXPECT_EQ(At(wav, 40, 4), 0u);
}

}  // namespace
}  // namespace volnaris
