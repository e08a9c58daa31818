#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Limits.h"
#include "SimulationState.h"

namespace volnaris {

/** Samples a second of the point's sound. */
inline constexpr int SoundSampleRate = 48000;
/** The pitch of wavelength 12, A4; a wavelength λ sounds at 440·12/λ Hz. */
inline constexpr double ReferencePitch = 440;
inline constexpr int ReferenceWavelength = 12;
/**
 * The largest displacement any scene can reach: five sources of the largest amplitude in phase.
 * Every scene is scaled by it, so loudness compares across scenes and nothing clips.
 */
inline constexpr double SoundFullScale =
    static_cast<double>(MaxSources) * AmplitudeRange.Max * UnitAmplitude;

/** What the sound at a point depends on: the sources, the damping and the point. */
struct TSoundScene {
    std::array<TSource, MaxSources> Sources{};
    int SourceCount = 0;
    double Damping = 0;  ///< δ per pixel
    std::optional<TWall> Wall;
    TProbePoint Point;

    bool operator==(const TSoundScene& other) const;
};

/** The scene of `state`'s sources and damping, heard at `point`. */
TSoundScene SoundSceneOf(const TSimulationState& state, TProbePoint point);

/** The pitch in Hz of a wave of wavelength `len` pixels. */
double PitchOf(int len);

/**
 * The waves of one wavelength at the point, added as phasors: together they sound
 * Amplitude·cos(2π·PitchOf(λ)·t + Phase).
 */
struct TVoice {
    double Amplitude = 0;  ///< in displacement units, as h·655 for one undamped source
    double Phase = 0;      ///< radians
};

/** One voice per wavelength, indexed by the wavelength; silent where no source has it. */
using TVoices = std::array<TVoice, WavelengthRange.Max + 1>;

/**
 * Each source k adds h·655·e^(−δ·r)·cos(2π·f·t + 2π·r/λ − Δφ) at distance r: the phase the
 * picture's wave has there, so that waves of one wavelength cancel on its nodal lines. A wall's
 * images add as sources (a fixed end's inverted); beyond the wall all is silent. The sound is
 * the steady one: switching on is not heeded.
 */
TVoices VoicesAt(const TSoundScene& scene);

}  // namespace volnaris
