/*
 * Measures a segment's length and angles, then, given a positive wavelength, places a tick at each
 * whole wavelength along it from the first end.
 */
#include "Ruler.h"

#include <cmath>

namespace volnaris {

TRulerMeasure MeasureRuler(const TSegment& segment, double wavelength) {
    TRulerMeasure measure;
    measure.LengthPixels = SegmentLength(segment);
    const double across = std::abs(double(segment.X2) - segment.X1);
    const double down = std::abs(double(segment.Y2) - segment.Y1);
    // A single point has no direction, and the sine would divide by 0.
    if (measure.LengthPixels > 0) {
        constexpr double Degrees = 180 / 3.14159265358979323846;
        measure.HasAngle = true;
        measure.DegreesFromVertical = std::atan2(across, down) * Degrees;
        measure.DegreesFromHorizontal = std::atan2(down, across) * Degrees;
        measure.SinFromVertical = across / measure.LengthPixels;
    }
    if (wavelength <= 0) {
        return measure;
    }
    measure.LengthWaves = measure.LengthPixels / wavelength;
    // A ruler a rounding short of a whole number of waves still ends on its tick.
    const auto whole = static_cast<int>(std::floor(measure.LengthWaves + 1e-9));
    const double dx = segment.X2 - segment.X1;
    const double dy = segment.Y2 - segment.Y1;
    for (int k = 0; k <= whole; ++k) {
        // With length 10 and wavelength 4 the ticks 0, 1 and 2 fall at shares 0, 0.4 and 0.8; a
        // point gets just tick 0.
        const double share = measure.LengthPixels == 0 ? 0 : k * wavelength / measure.LengthPixels;
        measure.Ticks.push_back({k, {segment.X1 + dx * share, segment.Y1 + dy * share}});
    }
    return measure;
}

}  // namespace volnaris
