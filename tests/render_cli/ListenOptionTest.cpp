#include <gtest/gtest.h>

#include <filesystem>
#include <span>

#include "RenderRun.h"
#include "SoundChecks.h"
#include "TempFolder.h"
#include "WavWriter.h"

namespace volnaris {
namespace {

using testing::render;
using testing::RenderRun;
using testing::TempFolder;
using testing::with;

const std::string Experiments = VOLNARIS_EXPERIMENTS_DIR;

/** The WAV that the arguments write, read back; its fade-in and fade-out left out. */
std::vector<std::int16_t> listen(const std::vector<std::string>& args) {
    TempFolder folder;
    const std::string path = folder.path() / "point.wav";
    const RenderRun run = render(with(args, {"--seconds", "1.5", "--wav", path}));
    EXPECT_EQ(run.status, ExitOk) << run.err;
    const auto sound = testing::ReadWav(path);
    if (!sound) {
        ADD_FAILURE() << "no WAV file";
        return {};
    }
    EXPECT_EQ(sound->sampleRate, 48000);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->samples.size(), 72000u);
    return {sound->samples.begin() + 480, sound->samples.end() - 480};
}

TEST(ListenOption, WritesA48kHz16BitMonoWavOfTheGivenLength) {
    TempFolder folder;
    const std::string wav = folder.path() / "a.wav";
    const std::string png = folder.path() / "a.png";
    const RenderRun run = render({"--source", "10,10,12,10,0", "--listen", "40,50", "--seconds",
                                  "0.25", "--wav", wav, "-o", png});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    EXPECT_EQ(run.out, "max_amplitude 6550\n");
    EXPECT_EQ(std::filesystem::file_size(wav), WavFileSize(12000));
    EXPECT_TRUE(std::filesystem::exists(png));

    // Five seconds unless told.
    const RenderRun fiveSeconds =
        render({"--source", "10,10,12,10,0", "--listen", "40,50", "--wav", wav});
    ASSERT_EQ(fiveSeconds.status, ExitOk) << fiveSeconds.err;
    EXPECT_EQ(std::filesystem::file_size(wav), WavFileSize(240000));
}

// Experiment 02: on the middle line the two waves add, between the sources 6 px of path
// difference (half a wave) silences them.
TEST(ListenOption, InPhasePairDoublesOnTheMiddleLineAndFallsSilentOnANodalLine) {
    const std::vector<std::string> pair = {"--scene", Experiments + "/02-in-phase.volnaris"};
    const std::vector<std::string> first = {"--source", "149,40,12,10,0"};
    const double alone = testing::Rms(listen(with(first, {"--listen", "167,200"})));
    ASSERT_GT(alone, 1000);
    EXPECT_NEAR(testing::Rms(listen(with(pair, {"--listen", "167,200"}))) / alone, 2, 0.01);

    const double aloneThere = testing::Rms(listen(with(first, {"--listen", "170,40"})));
    EXPECT_LT(testing::Rms(listen(with(pair, {"--listen", "170,40"}))), 0.01 * aloneThere);
}

// Experiment 06: wavelengths 12 and 16 sound at 440 and 330 Hz.
TEST(ListenOption, TwoWavelengthsGiveTwoSpectralPeaksAtTheirPitches) {
    const std::vector<std::int16_t> samples =
        listen({"--scene", Experiments + "/06-two-wavelengths.volnaris", "--listen", "167,150"});
    const std::vector<double> peaks = testing::SpectralPeaks(samples, 48000, 2);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_NEAR(std::min(peaks[0], peaks[1]), 330, 0.5);
    EXPECT_NEAR(std::max(peaks[0], peaks[1]), 440, 0.5);
}

// The WAV belongs to the run's files: when another of them cannot be written, it is not either.
TEST(ListenOption, IsWrittenWithTheOtherFilesOrNotAtAll) {
    TempFolder folder;
    const std::string wav = folder.path() / "s.wav";
    const RenderRun run = render({"--source", "10,10,12,10,0", "--listen", "1,2", "--wav", wav,
                                  "-o", (folder.path() / "missing" / "x.png").string()});
    EXPECT_EQ(run.status, ExitWriteFailed);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace volnaris
