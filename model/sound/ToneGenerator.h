#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "SoundScene.h"

namespace volnaris {

/**
 * The point's tone as 16-bit samples at SoundSampleRate, one voice per wavelength. A new scene
 * never jumps: each voice's amplitude and phase glide to their new values over GlideSamples.
 * The time of every voice is the one sample clock, so voices keep the phases the picture's
 * waves have whatever happens to the scene. Not thread-safe: one thread renders and sets.
 */
class TToneGenerator {
public:
    /** 5 ms: short enough to follow the pointer, long enough to leave no click. */
    static constexpr int GlideSamples = SoundSampleRate / 200;

    /** Glides to the sound of `scene`; from silence the tone fades in. */
    void SetScene(const TSoundScene& scene);
    /** Glides every voice to silence. */
    void FadeOut();
    /** True once every voice is silent and no glide is under way. */
    bool Silent() const;
    /** The next samples. */
    void Render(std::span<std::int16_t> out);

private:
    struct Glide {
        double amplitude = 0;
        double phase = 0;
        double amplitudeStep = 0;
        double phaseStep = 0;
        double targetAmplitude = 0;
        double targetPhase = 0;
        int remaining = 0;
    };
    void SetTargets(const TVoices& voices);
    double NextValue();

    std::array<Glide, WavelengthRange.Max + 1> voices_{};
    std::int64_t sample_ = 0;
};

/**
 * `count` samples of the sound at the scene's point as a player starts and stops it: fading in
 * at the start and out over the last GlideSamples.
 */
std::vector<std::int16_t> PointSoundSamples(const TSoundScene& scene, std::int64_t count);

}  // namespace volnaris
