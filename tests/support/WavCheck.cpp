// Prints what the sound tests check of a WAV file, for a recording made by hand:
//   volnaris_wav_check FILE [FROM_SECONDS [TO_SECONDS]]
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "SoundChecks.h"

// Exits with 2 for a wrong number of arguments, 1 when the file cannot be read as such a sound and
// 0 once the line is printed; the figures are shown, not judged.
int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 4) {
        std::fputs("usage: volnaris_wav_check FILE [FROM_SECONDS [TO_SECONDS]]\n", stderr);
        return 2;
    }
    const auto sound = volnaris::testing::ReadWav(argv[1]);
    if (!sound) {
        std::fprintf(stderr, "volnaris_wav_check: %s is not a 16-bit PCM WAV file\n", argv[1]);
        return 1;
    }
    const std::size_t total = sound->samples.size();
    // Seconds to a sample index, no further than the end: 0.5 at 44100 Hz is 22050. One channel is
    // kept, so the rate alone converts.
    const auto at = [&](const char* seconds) {
        const auto i = static_cast<std::size_t>(std::atof(seconds) * sound->sampleRate);
        return i < total ? i : total;
    };
    const std::size_t from = argc > 2 ? at(argv[2]) : 0;
    const std::size_t to = argc > 3 ? at(argv[3]) : total;
    // A range that ends before it starts becomes empty and prints zeros and no peaks.
    const std::span<const std::int16_t> part =
        std::span(sound->samples).subspan(from, to > from ? to - from : 0);
    std::printf("rate %d channels %d samples %zu checked %zu rms %.2f largest-step %d peaks",
                sound->sampleRate, sound->channels, total, part.size(),
                volnaris::testing::Rms(part), volnaris::testing::LargestStep(part));
    for (const double f : volnaris::testing::SpectralPeaks(part, sound->sampleRate, 3)) {
        std::printf(" %.1f", f);
    }
    std::printf("\n");
    return 0;
}
