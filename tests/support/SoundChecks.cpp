/*
 * Turns a WAV file into samples and measures them: loudness, the largest jump and the strongest
 * frequencies. `ReadWav` loads the bytes and leaves the decoding to `ParseWav`; the measures take
 * a span, so a part of a recording can be checked alone. The functions share no state.
 */
#include "SoundChecks.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <numbers>

namespace volnaris::testing {
namespace {

// Byte i goes to bit 8 × i, so `count` may be at most 4: the bytes 0x44, 0xAC give 0xAC44 = 44100.
// The caller makes sure that the bytes exist.
std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return value;
}

// Reads four bytes without a bounds check; callers have tested the size first.
bool TagAt(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// An in-place radix-2 transform without scaling. The size must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order. `j` counts up with its bits mirrored, the carry
    // running downwards: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps
    // a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Each pass joins neighbouring transforms of len / 2 into one of `len`, so n = 8 takes passes
    // of 2, 4 and 8.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(len);
        for (std::size_t i = 0; i < n; i += len) {
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> w = std::polar(1.0, angle * static_cast<double>(k));
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

}  // namespace

std::optional<WavSound> ParseWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    WavSound sound;
    bool haveFormat = false;
    std::size_t at = 12;
    // A chunk that claims to reach past the end moves `at` beyond the data, which ends the loop
    // without a sound.
    while (at + 8 <= bytes.size()) {
        const std::size_t size = LittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (TagAt(bytes, at, "fmt ") && body + 16 <= bytes.size()) {
            const std::uint32_t format = LittleEndian(bytes, body, 2);
            sound.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
            sound.sampleRate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
            sound.bitsPerSample = static_cast<int>(LittleEndian(bytes, body + 14, 2));
            // 0xFFFE is WAVE_FORMAT_EXTENSIBLE, which recorders use for the same PCM.
            haveFormat = (format == 1 || format == 0xFFFE) && sound.bitsPerSample == 16 &&
                         sound.channels >= 1;
        } else if (TagAt(bytes, at, "data") && haveFormat) {
            // A recording cut short may claim more than it holds.
            const std::size_t end = std::min(bytes.size(), body + size);
            // Stepping by whole frames picks the first channel and drops a cut-off last frame: 10
            // bytes of stereo data, at 4 a frame, give two samples.
            const std::size_t frame = 2 * static_cast<std::size_t>(sound.channels);
            for (std::size_t i = body; i + frame <= end; i += frame) {
                // The cast brings back the sign: 0xFFFF becomes -1.
                sound.samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, i, 2)));
            }
            return sound;
        }
        // Chunks start at even offsets, so an odd body has a padding byte: a size of 5 moves on by
        // 8 + 5 + 1.
        at = body + size + size % 2;
    }
    return std::nullopt;
}

std::optional<WavSound> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return ParseWav(bytes);
}

double Rms(std::span<const std::int16_t> samples) {
    if (samples.empty()) {
        return 0;
    }
    // A double, since two squares of -32768 already add up to 2^31, too much for an int.
    double sum = 0;
    for (const std::int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

int LargestStep(std::span<const std::int16_t> samples) {
    int largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Taken in int because neighbours may lie up to 65535 apart.
        largest = std::max(largest, std::abs(int{samples[i]} - int{samples[i - 1]}));
    }
    return largest;
}

std::vector<double> SpectralPeaks(std::span<const std::int16_t> samples, int sampleRate,
                                  int count) {
    // The largest power of two that fits: of 5000 samples the first 4096 are used. Under 4 there
    // is no bin with a neighbour on both sides.
    std::size_t n = 1;
    while (n * 2 <= samples.size()) {
        n *= 2;
    }
    if (n < 4) {
        return {};
    }
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The window falls to 0 at both ends, so the cut edges do not smear a tone over distant
        // bins.
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                                 static_cast<double>(n - 1));
        a[i] = hann * samples[i];
    }
    Fft(a);
    // The input is real, so the upper half of the spectrum only mirrors the lower.
    std::vector<double> power(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) {
        power[k] = std::norm(a[k]);
    }
    struct Peak {
        double power;
        double frequency;
    };
    std::vector<Peak> peaks;
    const double binHz = static_cast<double>(sampleRate) / static_cast<double>(n);
    for (std::size_t k = 1; k + 1 < power.size(); ++k) {
        // Strict on one side only, so two equal bins at a top make one peak instead of two or
        // none.
        if (power[k] > power[k - 1] && power[k] >= power[k + 1]) {
            // Where the parabola through the log powers of three bins peaks.
            const double l = std::log(power[k - 1] + 1e-300);
            // Needs no small addend: the bin is greater than its left neighbour, hence above 0.
            const double c = std::log(power[k]);
            const double r = std::log(power[k + 1] + 1e-300);
            const double denominator = l - 2 * c + r;
            // In bins, towards the stronger neighbour: l = 1, c = 3, r = 2 gives 0.5 × (-1) /
            // (-3), about 0.17 to the right.
            const double shift = denominator != 0 ? 0.5 * (l - r) / denominator : 0;
            peaks.push_back({power[k], (static_cast<double>(k) + shift) * binHz});
        }
    }
    std::sort(peaks.begin(), peaks.end(),
              [](const Peak& a1, const Peak& b) { return a1.power > b.power; });
    std::vector<double> frequencies;
    for (std::size_t i = 0; i < peaks.size() && static_cast<int>(i) < count; ++i) {
        frequencies.push_back(peaks[i].frequency);
    }
    return frequencies;
}

}  // namespace volnaris::testing
