#pragma once

#include <vector>

#include "Segment.h"

namespace volnaris {

/** A tick of the ruler: Waves whole wavelengths from its first end. */
struct TRulerTick {
    int Waves = 0;
    TFieldPointF Point;
};

/** What the ruler shows about its segment. */
struct TRulerMeasure {
    double LengthPixels = 0;  ///< centre to centre of its end pixels
    double LengthWaves = 0;   ///< in the wavelength given; 0 without one
    /// The segment's line against the field's axes, in degrees from 0 to 90 (none for a point):
    /// φ from the vertical is what d·sin φ = kλ takes for a beam leaving a row of sources.
    bool HasAngle = false;
    double DegreesFromVertical = 0;
    double DegreesFromHorizontal = 0;
    double SinFromVertical = 0;
    /// One tick every wavelength from the first end (Waves 0) on, as far as the segment goes.
    std::vector<TRulerTick> Ticks;
};

/** Measures the segment in pixels and in wavelengths of `wavelength` pixels (≤ 0: none). */
TRulerMeasure MeasureRuler(const TSegment& segment, double wavelength);

}  // namespace volnaris
