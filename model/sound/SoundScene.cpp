/*
 * Turns a simulation state and a listening point into one amplitude and phase per wavelength.
 * SoundSceneOf copies out what the sound depends on; VoicesAt has the scene's waves worked out,
 * wall included, and sums those of equal wavelength as complex numbers, so that they can reinforce
 * or cancel before magnitude and angle are taken.
 */
#include "SoundScene.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>

#include "Waves.h"

namespace volnaris {

bool TSoundScene::operator==(const TSoundScene& other) const {
    if (SourceCount != other.SourceCount || Damping != other.Damping || Wall != other.Wall ||
        Point.X != other.Point.X || Point.Y != other.Point.Y) {
        return false;
    }
    // Slots past SourceCount are not compared, so leftovers there cannot make two equal scenes
    // differ.
    for (int k = 0; k < SourceCount; ++k) {
        if (!(Sources[static_cast<std::size_t>(k)] == other.Sources[static_cast<std::size_t>(k)])) {
            return false;
        }
    }
    return true;
}

TSoundScene SoundSceneOf(const TSimulationState& state, TProbePoint point) {
    TSoundScene scene;
    scene.SourceCount = std::clamp(state.SourceCount, 0, MaxSources);
    // The state's sources start at index 1, the scene's at 0: with two sources, slots 1 and 2 land
    // in 0 and 1.
    for (int k = 1; k <= scene.SourceCount; ++k) {
        scene.Sources[static_cast<std::size_t>(k - 1)] = state.Sources[static_cast<std::size_t>(k)];
    }
    scene.Damping = state.Damping;
    scene.Wall = state.Wall;
    scene.Point = point;
    return scene;
}

double PitchOf(int len) {
    return ReferencePitch * ReferenceWavelength / len;
}

TVoices VoicesAt(const TSoundScene& scene) {
    std::array<std::complex<double>, WavelengthRange.Max + 1> sums{};
    const TWaves waves = WavesOf(
        std::span<const TSource>(scene.Sources.data(), static_cast<std::size_t>(std::clamp(
                                                           scene.SourceCount, 0, MaxSources))),
        scene.Wall, PhaseStart);
    if (!waves.InMediumAt(scene.Point.X, scene.Point.Y)) {
        return {};
    }
    for (int k = 0; k < waves.Count; ++k) {
        const TWave& wave = waves.Items[static_cast<std::size_t>(k)];
        const TSource& s = wave.Source;
        // The wavelength is an index into sums and a divisor below, so one out of range must be
        // skipped first.
        if (!WavelengthRange.Contains(s.Len)) {
            continue;
        }
        const double dx = static_cast<double>(scene.Point.X) - s.X;
        const double dy = static_cast<double>(scene.Point.Y) - s.Y;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double amplitude =
            static_cast<double>(s.Amp) * UnitAmplitude * std::exp(-scene.Damping * r);
        // Phi is in degrees. Half a wavelength away with Phi 0, the phase is π.
        const double phase =
            2 * std::numbers::pi * r / s.Len - static_cast<double>(s.Phi) * std::numbers::pi / 180;
        // Adding π flips the sign, so an inverted wave cancels an upright one of equal amplitude
        // and phase.
        sums[static_cast<std::size_t>(s.Len)] +=
            std::polar(amplitude, wave.Inverted ? phase + std::numbers::pi : phase);
    }
    TVoices voices{};
    for (std::size_t len = 0; len < sums.size(); ++len) {
        voices[len] = {std::abs(sums[len]), std::arg(sums[len])};
    }
    return voices;
}

}  // namespace volnaris
