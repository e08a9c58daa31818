#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "AmplitudeMap.h"
#include "Segment.h"
#include "SimulationState.h"

namespace volnaris {

/** The field at one pixel of a screen line. */
struct TLineSample {
    /// Distance along the segment from its first end, in pixels: Step/steps of its length, the
    /// point of the segment this pixel stands for.
    double S = 0;
    int Step = 0;  ///< 0..max(|ΔX|, |ΔY|) from the first end
    std::int32_t X = 0;
    std::int32_t Y = 0;
    /// AmpGrid at the pixel: the summed displacement of the frame; the probe's "all" bar shows
    /// it divided by the number of sources.
    std::int32_t Displacement = 0;
    /// The steady amplitude A of the amplitude map there, in the same units.
    double Amplitude = 0;
    /// The largest displacement the pixel ever reaches: A with one wavelength, more with several.
    double Reach = 0;
};

/**
 * The field along a segment, one sample per pixel it passes (SegmentPixels), in order from the
 * first end; pixels outside the field are left out, so the samples' S show any gap. The
 * displacements are read from the state's last frame, the amplitudes from `waves`, which must
 * have been made from the same sources.
 */
std::vector<TLineSample> SampleLine(const TSimulationState& state, const TSteadyWaves& waves,
                                    const TSegment& segment);

/** The same, with the state's own steady waves. */
std::vector<TLineSample> SampleLine(const TSimulationState& state, const TSegment& segment);

/**
 * Reads the displacements of samples made by SampleLine again from the state's last frame; the
 * amplitudes have no time and stay. What an animation frame needs, without the phasor sums.
 */
void RefreshDisplacements(const TSimulationState& state, std::span<TLineSample> samples);

/**
 * Works the displacements of the state's current frame out pixel by pixel, as its render will
 * write them into AmpGrid: for a frame that was not rendered.
 */
void ComputeDisplacements(const TSimulationState& state, std::span<TLineSample> samples);

/** A highest or lowest place of A along the samples. */
struct TLineExtremum {
    bool Maximum = false;    ///< a maximum, else a minimum
    std::size_t Sample = 0;  ///< its middle sample; a plateau is one extremum
    std::size_t First = 0;   ///< the plateau's first sample
    std::size_t Last = 0;    ///< and its last
};

/**
 * The local maxima and minima of A along the samples, in order. A run of equal values (within
 * rounding) counts once, by its middle; the first and the last run are never extrema, as what
 * lies beyond them is unknown, and a gap in the steps ends one stretch and starts another.
 */
std::vector<TLineExtremum> LineExtrema(std::span<const TLineSample> samples);

}  // namespace volnaris
