#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace volnaris::testing {

/** The samples of a 16-bit PCM WAV file, the first channel of each frame. */
struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

/** Reads a 16-bit PCM WAV file, skipping chunks other than "fmt " and "data"; nothing if it is
 * not one. */
std::optional<WavSound> ReadWav(const std::string& path);
std::optional<WavSound> ParseWav(std::span<const std::uint8_t> bytes);

/** Root mean square of the samples. */
double Rms(std::span<const std::int16_t> samples);

/** The largest difference between two neighbouring samples. */
int LargestStep(std::span<const std::int16_t> samples);

/**
 * The frequencies (Hz) of the `count` strongest peaks of the samples' spectrum, strongest first:
 * a Hann-windowed FFT of the first power of two of them, each peak refined between its bins.
 */
std::vector<double> SpectralPeaks(std::span<const std::int16_t> samples, int sampleRate, int count);

}  // namespace volnaris::testing
