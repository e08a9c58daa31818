#pragma once

#include <vector>

#include "Segment.h"
#include "SimulationState.h"

namespace volnaris {

/** Where on the field two waves of one wavelength arrive in phase, or half a wave apart. */
enum class TTheoryKind { Maximum, Minimum };

/**
 * One curve of a pair of sources of one wavelength λ: the points where
 * r_other − r_selected = (K + (Δφ_other − Δφ_selected)/360°)·λ (a maximum: the waves arrive
 * in phase), or half a wavelength more (a minimum). A hyperbola with the two sources as foci,
 * the perpendicular bisector when the difference is 0, or, when it equals the sources'
 * distance, the ray that continues their axis beyond one of them.
 */
struct TTheoryLine {
    int Selected = 0;  ///< the selected source's slot
    int Other = 0;     ///< the other source's slot
    TTheoryKind Kind = TTheoryKind::Maximum;
    int K = 0;
    /// The number written on it: the path difference in wavelengths rounded half away from 0,
    /// so that mirror images across the bisector get opposite numbers and, for sources in phase,
    /// the minima are ±1, ±2 … outwards like the maxima.
    int Number = 0;
    double PathDifference = 0;  ///< r_other − r_selected along it, pixels
    /// The parts inside the field as polylines, within TheoryLineTolerance of the exact curve.
    std::vector<std::vector<TFieldPointF>> Pieces;
    /// A place for the number: on the curve, LabelInset along it from the end of a piece that
    /// lies farthest from the two sources' middle (where the lines have spread apart; on the
    /// edge of the field's seen part unless the curve ends inside it).
    TFieldPointF Label;
};

/** How far, in pixels, a drawn theory line may stray from its exact curve. */
inline constexpr double TheoryLineTolerance = 0.05;

/** How far along its line a label stands from the field's edge, in pixels. */
inline constexpr double LabelInset = 12;

/**
 * The maxima and then the minima, by rising K, of `selected` against `other` (of the same
 * wavelength) that reach a field of width × height pixels; the slots are left 0. None for two
 * sources at one point. The numbers go on the top `seenHeight` rows where the line reaches them.
 */
std::vector<TTheoryLine> PairTheoryLines(const TSource& selected, const TSource& other, int width,
                                         int height, int seenHeight);

/**
 * The source whose lines with the selected one are drawn: `wanted` when it is another source of
 * the selected one's wavelength, else the nearest such source (the lower slot of two as near; one
 * at the selected source's own point only when there is no other); 0 when there is none or
 * nothing is selected.
 */
int TheoryPartner(const TSimulationState& state, int wanted);

/**
 * What a wall leaves of the lines of the selected source and `other`: they still hold on the
 * medium's side of an absorbing wall with both sources there; a reflecting wall adds the images'
 * waves, which the lines of one pair do not describe.
 */
enum class TWallOverPair {
    None,          ///< no wall, or one that leaves the pair's lines as they are in the medium
    Reflects,      ///< the wall reflects
    SourceBeyond,  ///< a source of the pair lies beyond an absorbing wall
};
TWallOverPair WallOverPair(const TSimulationState& state, int other);

/**
 * The theory lines of the selected source against TheoryPartner(state, wanted), on the state's
 * field; none without a partner. One pair only: the families of several pairs cross each other
 * and no class can read them. Numbers keep off the `hiddenRows` bottom rows, which the window
 * covers. None where WallOverPair says the wall changes the pattern; on the medium's side of an
 * absorbing wall the lines are those without it (the field beyond is left to the painter).
 */
std::vector<TTheoryLine> TheoryLines(const TSimulationState& state, int wanted = 0,
                                     int hiddenRows = 0);

}  // namespace volnaris
