/*
 * Renders the voices of a sound scene as 16-bit samples. SetScene and FadeOut both go through
 * SetTargets, which plans a linear glide per voice from wherever it stands now; NextValue then
 * advances the glides by one sample, sums the cosines and moves the shared clock on.
 * PointSoundSamples runs the whole cycle for a clip of fixed length.
 */
#include "ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace volnaris {
namespace {

// Pitch × wavelength is a whole number of hertz-pixels, so a voice's phase after n samples is
// the exact fraction n·5280 / (48000·λ) of a turn, whatever n: long runs do not drift.
constexpr std::int64_t PitchTimesWavelength =
    static_cast<std::int64_t>(ReferencePitch) * ReferenceWavelength;
// Fails to compile if the pitch gets a fraction, which the cast above would drop.
static_assert(PitchTimesWavelength == ReferencePitch * ReferenceWavelength);

constexpr double TwoPi = 2 * std::numbers::pi;

// The sample is reduced first, which keeps the product small and changes nothing, as the factor is
// whole. For wavelength 12 the period is 576000: sample 1 gives 5280/576000 of a turn, sample
// 48000 exactly 0.
double TurnsAt(std::int64_t sample, int len) {
    const std::int64_t period = static_cast<std::int64_t>(SoundSampleRate) * len;
    const std::int64_t turns = (sample % period) * PitchTimesWavelength % period;
    return static_cast<double>(turns) / static_cast<double>(period);
}

std::int16_t ToSample(double value) {
    const double scaled = std::round(value / SoundFullScale * 32767.0);
    return static_cast<std::int16_t>(std::clamp(scaled, -32767.0, 32767.0));
}

}  // namespace

void TToneGenerator::SetScene(const TSoundScene& scene) {
    SetTargets(VoicesAt(scene));
}

void TToneGenerator::FadeOut() {
    SetTargets(TVoices{});
}

void TToneGenerator::SetTargets(const TVoices& voices) {
    for (std::size_t len = 0; len < voices_.size(); ++len) {
        Glide& g = voices_[len];
        const TVoice& target = voices[len];
        // Only a voice at rest on its target is skipped; one still gliding is planned anew from
        // its current values.
        if (g.remaining == 0 && g.amplitude == target.Amplitude && g.phase == target.Phase) {
            continue;
        }
        g.targetAmplitude = target.Amplitude;
        // A silent voice may take any phase at once; a sounding one turns the short way round.
        if (g.amplitude == 0) {
            g.phase = target.Phase;
        }
        if (target.Amplitude != 0) {
            // From phase 3.0 to -3.0 the difference of -6.0 becomes about +0.283, so the glide
            // ends at 3.283 instead of sweeping back almost a full turn.
            g.targetPhase = g.phase + std::remainder(target.Phase - g.phase, TwoPi);
        } else {
            // A voice going silent keeps its phase, so only its loudness changes while it fades.
            g.targetPhase = g.phase;
        }
        g.remaining = GlideSamples;
        g.amplitudeStep = (g.targetAmplitude - g.amplitude) / GlideSamples;
        g.phaseStep = (g.targetPhase - g.phase) / GlideSamples;
    }
}

bool TToneGenerator::Silent() const {
    return std::all_of(voices_.begin(), voices_.end(),
                       [](const Glide& g) { return g.remaining == 0 && g.amplitude == 0; });
}

double TToneGenerator::NextValue() {
    double sum = 0;
    for (std::size_t len = WavelengthRange.Min; len < voices_.size(); ++len) {
        Glide& g = voices_[len];
        if (g.remaining > 0) {
            // The last step lands on the target itself, dropping the rounding of the additions.
            // The exact comparisons in SetTargets and Silent rely on that.
            if (--g.remaining == 0) {
                g.amplitude = g.targetAmplitude;
                g.phase = std::remainder(g.targetPhase, TwoPi);
            } else {
                g.amplitude += g.amplitudeStep;
                g.phase += g.phaseStep;
            }
        }
        if (g.amplitude != 0) {
            sum +=
                g.amplitude * std::cos(TwoPi * TurnsAt(sample_, static_cast<int>(len)) + g.phase);
        }
    }
    ++sample_;
    return sum;
}

void TToneGenerator::Render(std::span<std::int16_t> out) {
    for (std::int16_t& sample : out) {
        sample = ToSample(NextValue());
    }
}

std::vector<std::int16_t> PointSoundSamples(const TSoundScene& scene, std::int64_t count) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    TToneGenerator generator;
    generator.SetScene(scene);
    // The fade gets the last 240 samples: of 1000, the first 760 are rendered before FadeOut.
    const std::size_t steady =
        samples.size() - std::min<std::size_t>(samples.size(), TToneGenerator::GlideSamples);
    generator.Render(std::span(samples).first(steady));
    generator.FadeOut();
    generator.Render(std::span(samples).subspan(steady));
    return samples;
}

}  // namespace volnaris
