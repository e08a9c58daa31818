#pragma once

#include <cstdint>
#include <vector>

#include "SimulationState.h"

namespace volnaris {

/** How a source's wave at a point stands against the selected source's wave there. */
enum class TPhaseRelation {
    InPhase,         ///< within 10° of 0
    Antiphase,       ///< within 10° of 180°
    Other,           ///< neither
    OtherFrequency,  ///< another wavelength: the difference changes with time
};

/** Where a point lies in the steady pattern. */
enum class TPatternPlace {
    Maximum,         ///< the waves of each frequency arrive (nearly) in phase
    Minimum,         ///< they cancel as far as their amplitudes here allow
    Between,         ///< neither
    NoInterference,  ///< no two sources share a wavelength: nothing can add or cancel
};

/** One source, or a source's mirror image in the wall, as seen from the point. */
struct TSourceAtPoint {
    int Slot = 0;              ///< the source's slot; an image has its source's
    bool Image = false;        ///< the source's mirror image: the wave reflected from the wall
    bool Inverted = false;     ///< an image in a fixed end, its wave turned over
    double Distance = 0;       ///< r, pixels
    double DistanceWaves = 0;  ///< r in its own wavelengths
    /// Its own amplitude here: h·655·e^(−r·Damping); 0 beyond the wall, where all is at rest.
    double Amplitude = 0;
    double PathDifference = 0;       ///< r − r of the selected source, pixels
    double PathDifferenceWaves = 0;  ///< the same in the selected source's wavelengths
    /// Phase of its wave against the selected one's, 360°·Δr/λ − (Δφ − Δφ of the selected),
    /// and 180° more for an inverted image, reduced to 0..360°; only meaningful for the selected
    /// source's wavelength.
    double PhaseDifference = 0;
    TPhaseRelation Relation = TPhaseRelation::Other;
    /// Its phasor at the current Phase; the real part is its displacement now.
    double PhasorRe = 0;
    double PhasorIm = 0;
    bool SameWavelength = false;  ///< as the selected source's
};

/** Everything the point explorer shows about one point, apart from its history. */
struct TPointAnalysis {
    TProbePoint Point;
    int Selected = -1;  ///< the selected slot; -1 (and nothing else filled in) without one
    /// The waves the field is summed from (WavesOf): the sources in the medium in slot order, then
    /// their images.
    std::vector<TSourceAtPoint> Sources;
    double SteadyAmplitude = 0;  ///< A of the amplitude map, every frequency together
    /// The sum of the phasors of the selected source's wavelength, now; its length is that
    /// group's steady amplitude.
    double ResultantRe = 0;
    double ResultantIm = 0;
    TPatternPlace Place = TPatternPlace::NoInterference;
};

/** Analyses field point `point` of `state` at its current Phase (any point, on the field or not).
 */
TPointAnalysis AnalysePoint(const TSimulationState& state, TProbePoint point);

}  // namespace volnaris
