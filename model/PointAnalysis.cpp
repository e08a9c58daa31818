#include "PointAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "AmplitudeMap.h"
#include "FieldMath.h"
#include "Waves.h"

namespace volnaris {
namespace {

constexpr double RelationTolerance = 10;  // degrees
// A point counts as a maximum (minimum) when its power lies in the top (bottom) 5 % of what
// the amplitudes arriving there allow; for two sources that is within 26° of in phase
// (antiphase).
constexpr double PlaceTolerance = 0.05;

double ReducedDegrees(double degrees) {
    const double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360 : reduced;
}

TPhaseRelation RelationOf(double degrees) {
    if (degrees <= RelationTolerance || degrees >= 360 - RelationTolerance) {
        return TPhaseRelation::InPhase;
    }
    if (std::abs(degrees - 180) <= RelationTolerance) {
        return TPhaseRelation::Antiphase;
    }
    return TPhaseRelation::Other;
}

/** Where A lies between the least and the largest amplitude these arriving amplitudes allow. */
TPatternPlace PlaceOf(const TSimulationState& state, const std::vector<TSourceAtPoint>& sources,
                      double amplitude) {
    // Per wavelength: phasors of fixed lengths sum to at most their total and at least what the
    // longest leaves over the others.
    double largest = 0;
    double least = 0;
    bool interfering = false;
    std::array<bool, MaxSources + 1> counted{};
    for (const TSourceAtPoint& first : sources) {
        if (counted[first.Slot]) {
            continue;
        }
        double total = 0;
        double longest = 0;
        int members = 0;
        for (const TSourceAtPoint& other : sources) {
            if (state.Sources[other.Slot].Len == state.Sources[first.Slot].Len) {
                counted[other.Slot] = true;
                total += other.Amplitude;
                longest = std::max(longest, other.Amplitude);
                ++members;
            }
        }
        interfering = interfering || members > 1;
        largest += total * total;
        const double rest = std::max(0.0, 2 * longest - total);
        least += rest * rest;
    }
    if (!interfering || largest - least <= 0) {
        return TPatternPlace::NoInterference;
    }
    const double power = (amplitude * amplitude - least) / (largest - least);
    if (power >= 1 - PlaceTolerance) {
        return TPatternPlace::Maximum;
    }
    if (power <= PlaceTolerance) {
        return TPatternPlace::Minimum;
    }
    return TPatternPlace::Between;
}

}  // namespace

TPointAnalysis AnalysePoint(const TSimulationState& state, TProbePoint point) {
    TPointAnalysis result;
    result.Point = point;
    if (state.SelIndex < 1 || state.SelIndex > state.SourceCount) {
        return result;
    }
    result.Selected = state.SelIndex;
    const TSource& selected = state.Sources[state.SelIndex];
    const auto distanceTo = [&](const TSource& s) {
        return static_cast<double>(extendedDistance(squaredDistance(point.X, point.Y, s.X, s.Y)));
    };
    const double selectedDistance = distanceTo(selected);

    const TWaves waves = WavesOf(state);
    const bool inMedium = waves.InMediumAt(point.X, point.Y);
    for (int k = 0; k < waves.Count; ++k) {
        const TWave& wave = waves.Items[static_cast<std::size_t>(k)];
        const TSource& s = wave.Source;
        TSourceAtPoint at;
        at.Slot = wave.Slot;
        at.Image = wave.Image;
        at.Inverted = wave.Inverted;
        at.Distance = distanceTo(s);
        at.DistanceWaves = at.Distance / s.Len;
        at.Amplitude = inMedium ? SourceAmplitudeAt(s, at.Distance, state.Damping) : 0;
        at.PathDifference = at.Distance - selectedDistance;
        at.PathDifferenceWaves = at.PathDifference / selected.Len;
        at.SameWavelength = s.Len == selected.Len;
        const double turnedOver = wave.Inverted ? 180 : 0;
        if (at.SameWavelength) {
            at.PhaseDifference = ReducedDegrees(360 * at.PathDifference / selected.Len -
                                                (s.Phi - selected.Phi) + turnedOver);
            at.Relation = RelationOf(at.PhaseDifference);
        } else {
            at.Relation = TPhaseRelation::OtherFrequency;
        }
        // The wave's own argument, as the picture forms it, so that the real part is the
        // source's displacement in this frame; an inverted image's is negated.
        const long double argument = ExtSub(
            ExtDiv(
                ExtAdd(ExtMul(ExtMul(static_cast<long double>(at.Distance), 2), Pi), state.Phase),
                s.Len),
            phaseShift(s));
        const double sign = wave.Inverted ? -1 : 1;
        at.PhasorRe = sign * at.Amplitude * static_cast<double>(ExtCos(argument));
        at.PhasorIm = sign * at.Amplitude * static_cast<double>(std::sin(argument));
        if (at.SameWavelength) {
            result.ResultantRe += at.PhasorRe;
            result.ResultantIm += at.PhasorIm;
        }
        result.Sources.push_back(at);
    }
    result.SteadyAmplitude = TSteadyWaves(state).AmplitudeAt(point.X, point.Y);
    result.Place = PlaceOf(state, result.Sources, result.SteadyAmplitude);
    return result;
}

}  // namespace volnaris
