#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace volnaris {

/** The bytes of a mono 16-bit PCM WAV file of `sampleCount` samples. */
std::uint64_t WavFileSize(std::uint64_t sampleCount);

/** A mono 16-bit PCM WAV file holding `samples` at `sampleRate` samples a second. */
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace volnaris
