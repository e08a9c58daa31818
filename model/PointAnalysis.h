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

/** One source as seen from the point. */
struct TSourceAtPoint {
    int Slot = 0;
    double Distance = 0;             ///< r, pixels
    double DistanceWaves = 0;        ///< r in its own wavelengths
    double Amplitude = 0;            ///< its own amplitude here: h·655·e^(−r·Damping)
    double PathDifference = 0;       ///< r − r of the selected source, pixels
    double PathDifferenceWaves = 0;  ///< the same in the selected source's wavelengths
    /// Phase of its wave against the selected one's, 360°·Δr/λ − (Δφ − Δφ of the selected),
    /// reduced to 0..360°; only meaningful for the selected source's wavelength.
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
    std::vector<TSourceAtPoint> Sources;  ///< in slot order
    double SteadyAmplitude = 0;           ///< A of the amplitude map, every frequency together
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
