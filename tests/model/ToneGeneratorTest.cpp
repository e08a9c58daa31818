#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Damping.h"
#include "PointAnalysis.h"
#include "Scene.h"
#include "SoundChecks.h"
#include "sound/ToneGenerator.h"

namespace volnaris {
namespace {

using testing::LargestStep;
using testing::Rms;
using testing::SpectralPeaks;

TSoundScene soundScene(std::vector<TSource> sources, TProbePoint point, int damping = 0) {
    TScene s;
    s.Sources = std::move(sources);
    s.DampingPosition = damping;
    return SoundSceneOf(*MakeSimulation(s), point);
}

/** One second of the steady tone: the fade-in left out. */
std::vector<std::int16_t> steadySecond(const TSoundScene& scene) {
    TToneGenerator generator;
    generator.SetScene(scene);
    std::vector<std::int16_t> fade(TToneGenerator::GlideSamples);
    generator.Render(fade);
    std::vector<std::int16_t> samples(SoundSampleRate);
    generator.Render(samples);
    return samples;
}

struct PairCase {
    const char* name;
    std::vector<TSource> pair;
    TProbePoint point;
    int damping;
    bool maximum;  // else a minimum
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class TonePair : public ::testing::TestWithParam<PairCase> {};

// Two equal sources: where their waves arrive in phase the tone has twice the amplitude (so the
// RMS) of the first one alone, where they arrive in antiphase it is silent.
TEST_P(TonePair, AddsAtAMaximumAndCancelsAtAMinimum) {
    const PairCase& c = GetParam();
    const double pairRms = Rms(steadySecond(soundScene(c.pair, c.point, c.damping)));
    const double aloneRms = Rms(steadySecond(soundScene({c.pair[0]}, c.point, c.damping)));
    ASSERT_GT(aloneRms, 100);
    if (c.maximum) {
        EXPECT_NEAR(pairRms / aloneRms, 2, 0.005);
    } else {
        EXPECT_LT(pairRms, 0.01 * aloneRms);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TonePair,
    ::testing::Values(
        // On the perpendicular bisector: equal paths.
        PairCase{"bisector",
                 {MakeSource(100, 100, 12, 10, 0), MakeSource(112, 100, 12, 10, 0)},
                 {106, 180},
                 0,
                 true},
        PairCase{"bisector_damped",
                 {MakeSource(100, 100, 20, 7, 90), MakeSource(140, 100, 20, 7, 90)},
                 {120, 10},
                 10,
                 true},
        // On the line through both, beyond them: a path difference of 6 px, half of λ 12.
        PairCase{"half_wave_path",
                 {MakeSource(100, 100, 12, 10, 0), MakeSource(106, 100, 12, 10, 0)},
                 {200, 100},
                 0,
                 false},
        // A whole wave of path difference: in phase again.
        PairCase{"whole_wave_path",
                 {MakeSource(100, 100, 12, 10, 0), MakeSource(112, 100, 12, 10, 0)},
                 {200, 100},
                 0,
                 true},
        // Antiphase sources on their bisector.
        PairCase{"antiphase_sources",
                 {MakeSource(50, 60, 16, 4, 0), MakeSource(50, 100, 16, 4, 180)},
                 {150, 80},
                 5,
                 false}),
    [](const ::testing::TestParamInfo<PairCase>& row) { return std::string(row.param.name); });

// The sound's amplitude of a wavelength is the picture's steady amplitude of the same waves, so
// it falls silent exactly on the nodal lines the amplitude map shows black.
TEST(ToneVoices, AmplitudeIsThePicturesSteadyAmplitude) {
    TScene s;
    s.Sources = {MakeSource(90, 80, 14, 9, 30), MakeSource(150, 95, 14, 6, 200),
                 MakeSource(120, 160, 14, 10, 0)};
    s.DampingPosition = 8;
    const auto state = MakeSimulation(s);
    for (const TProbePoint p : {TProbePoint{0, 0}, TProbePoint{121, 101}, TProbePoint{200, 30},
                                TProbePoint{117, 88}, TProbePoint{-40, 300}}) {
        const TVoices voices = VoicesAt(SoundSceneOf(*state, p));
        const double steady = AnalysePoint(*state, p).SteadyAmplitude;
        EXPECT_NEAR(voices[14].Amplitude, steady, 1e-9 * 6550) << p.X << ',' << p.Y;
        for (std::size_t len = 0; len < voices.size(); ++len) {
            if (len != 14) {
                EXPECT_EQ(voices[len].Amplitude, 0) << len;
            }
        }
    }
}

// The pitch follows the wavelength: λ 12 is A4, 440 Hz; λ 20 sounds at 264 Hz.
TEST(ToneSpectrum, TwoWavelengthsGiveTwoPeaksAtTheirPitches) {
    const std::vector<std::int16_t> samples = steadySecond(
        soundScene({MakeSource(100, 100, 12, 10, 0), MakeSource(140, 100, 20, 6, 0)}, {120, 40}));
    const std::vector<double> peaks = SpectralPeaks(samples, SoundSampleRate, 3);
    ASSERT_EQ(peaks.size(), 3u);
    EXPECT_NEAR(peaks[0], 440, 0.5);
    EXPECT_NEAR(peaks[1], 264, 0.5);
}

// One undamped source of amplitude 10 is a fifth of full scale; five in phase reach it without
// clipping.
TEST(ToneLevel, IsScaledByTheLargestSumAnySceneReaches) {
    const std::vector<std::int16_t> one =
        steadySecond(soundScene({MakeSource(0, 0, 12, 10, 0)}, {30, 40}));
    EXPECT_NEAR(Rms(one), 32767.0 / 5 / std::numbers::sqrt2, 2);

    std::vector<TSource> five;
    for (int k = 0; k < MaxSources; ++k) {
        five.push_back(MakeSource(100, 100 + 12 * k, 12, 10, 0));
    }
    // Far along the row of sources the paths differ by whole wavelengths.
    const std::vector<std::int16_t> all = steadySecond(soundScene(five, {100, 100 + 12 * 400}));
    const auto [low, high] = std::minmax_element(all.begin(), all.end());
    EXPECT_GT(*high, 32700);
    EXPECT_LT(*low, -32700);
}

// At its own position a source's wave has no distance to fade or turn over: the tone peaks at the
// source's share of full scale, h / 50 of 32767, rounded, and not a step more.
TEST(ToneLevel, OneSourceAtItsOwnPositionPeaksAtItsShareOfFullScale) {
    const struct {
        int amplitude;
        std::int16_t peak;
    } cases[] = {{10, 6553}, {7, 4587}, {3, 1966}};
    for (const auto& c : cases) {
        const std::vector<std::int16_t> samples =
            steadySecond(soundScene({MakeSource(40, 30, 12, c.amplitude, 0)}, {40, 30}));
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_EQ(*high, c.peak) << c.amplitude;
        EXPECT_EQ(*low, -c.peak) << c.amplitude;
    }
}

TEST(ToneLevel, NoSourcesIsSilence) {
    const std::vector<std::int16_t> samples = steadySecond(soundScene({}, {10, 10}));
    EXPECT_EQ(Rms(samples), 0);
}

/** The most a steady tone of these voices can change from one sample to the next. */
double SlopeBound(const TVoices& a, const TVoices& b) {
    double bound = 0;
    for (std::size_t len = WavelengthRange.Min; len < a.size(); ++len) {
        const double amplitude = std::max(a[len].Amplitude, b[len].Amplitude);
        bound += amplitude / SoundFullScale * 32767 * 2 * std::numbers::pi *
                 PitchOf(static_cast<int>(len)) / SoundSampleRate;
    }
    return bound;
}

struct StepCase {
    const char* name;
    std::vector<TSource> sources;
    TProbePoint from;
    TProbePoint to;
};

const std::vector<TSource> ThreeSources = {MakeSource(100, 100, 12, 10, 0),
                                           MakeSource(112, 100, 12, 10, 0),
                                           MakeSource(60, 140, 27, 8, 45)};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class ToneStep : public ::testing::TestWithParam<StepCase> {};

// A new point glides in: no neighbouring samples differ by more than the tones' own slope
// allows (with room for the glide's own turn), and once the glide is over the samples are
// those of the new point.
TEST_P(ToneStep, ChangesWithoutAJump) {
    const std::vector<TSource>& sources = GetParam().sources;
    const TSoundScene before = soundScene(sources, GetParam().from);
    const TSoundScene after = soundScene(sources, GetParam().to);

    TToneGenerator moved;
    TToneGenerator stayed;
    moved.SetScene(before);
    stayed.SetScene(after);
    std::vector<std::int16_t> lead(2000);
    stayed.Render(lead);
    moved.Render(lead);
    moved.SetScene(after);

    std::vector<std::int16_t> samples(4000);
    samples[0] = lead.back();
    moved.Render(std::span(samples).subspan(1));
    const double bound = SlopeBound(VoicesAt(before), VoicesAt(after));
    EXPECT_LE(LargestStep(samples), 1.5 * bound + 2) << "bound " << bound;

    std::vector<std::int16_t> settled(samples.size() - 1);
    stayed.Render(settled);
    const std::size_t glide = TToneGenerator::GlideSamples;
    EXPECT_TRUE(std::equal(settled.begin() + glide, settled.end(), samples.begin() + 1 + glide));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToneStep,
    ::testing::Values(
        StepCase{"one_pixel", ThreeSources, {150, 100}, {151, 100}},
        StepCase{"maximum_to_minimum", ThreeSources, {200, 100}, {194, 100}},
        StepCase{"far", ThreeSources, {106, 180}, {10, 5}},
        // The phase goes from −168° to +168°: 24° back across ±180°, not
        // 336° on, which would sound as a chirp up.
        StepCase{"across_the_seam", {MakeSource(100, 100, 30, 10, 0)}, {116, 100}, {114, 100}}),
    [](const ::testing::TestParamInfo<StepCase>& row) { return std::string(row.param.name); });

// Stopping fades out: silent within a glide, never a jump to zero.
TEST(ToneFade, FadesOutWithoutAJump) {
    const TSoundScene scene = soundScene({MakeSource(100, 100, 4, 10, 0)}, {10, 10});
    TToneGenerator generator;
    generator.SetScene(scene);
    std::vector<std::int16_t> samples(1000);
    generator.Render(samples);
    EXPECT_FALSE(generator.Silent());
    generator.FadeOut();
    std::vector<std::int16_t> fade(TToneGenerator::GlideSamples + 200);
    fade[0] = samples.back();
    generator.Render(std::span(fade).subspan(1));
    EXPECT_TRUE(generator.Silent());
    const TVoices voices = VoicesAt(scene);
    EXPECT_LE(LargestStep(fade), 1.5 * SlopeBound(voices, voices) + 2);
    EXPECT_TRUE(std::all_of(fade.begin() + TToneGenerator::GlideSamples + 1, fade.end(),
                            [](std::int16_t s) { return s == 0; }));
}

// A file holds the tone between a fade-in and a fade-out of one glide each.
TEST(PointSound, FadesInAndOutAtTheEnds) {
    const TSoundScene scene = soundScene({MakeSource(100, 100, 12, 10, 0)}, {10, 10});
    const std::vector<std::int16_t> samples = PointSoundSamples(scene, SoundSampleRate / 10);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(SoundSampleRate / 10));
    EXPECT_LE(std::abs(samples.front()), 200);
    EXPECT_EQ(samples.back(), 0);
    const TVoices voices = VoicesAt(scene);
    EXPECT_LE(LargestStep(samples), 1.5 * SlopeBound(voices, voices) + 2);
}

}  // namespace
}  // namespace volnaris
