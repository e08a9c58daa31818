/*
 * Reads scene arguments from text, checking syntax and ranges before anything is stored. A reader
 * parses into a local list, compares the numbers with the limits and returns the phrase for what
 * is allowed when a check fails, so a refused value leaves the scene or point as it was. The
 * phrases are built by RangeText from the same ranges the checks use, so message and check cannot
 * drift apart.
 */
#include "SceneArguments.h"

#include <cstdint>
#include <vector>

#include "IntegerList.h"

namespace volnaris {

std::string RangeText(TRange range) {
    return std::to_string(range.Min) + ".." + std::to_string(range.Max);
}

std::string ReadSizeArgument(const std::string& value, TScene& scene) {
    const TRange widths{1, MaxFieldWidth};
    const TRange heights{1, MaxFieldHeight};
    std::vector<std::int32_t> v;
    // The list must be read first: the || chain stops there on failure, before v[0] and v[1] are
    // touched. A sign anywhere in the text is refused on its own, even when both numbers are in
    // range.
    if (!ReadIntegerList(value, 'x', 2, v) || !widths.Contains(v[0]) || !heights.Contains(v[1]) ||
        value.find_first_of("+-") != std::string::npos) {
        return "WxH with W in " + RangeText(widths) + " and H in " + RangeText(heights);
    }
    scene.FieldWidth = v[0];
    scene.FieldHeight = v[1];
    return {};
}

std::string ReadSourceArgument(const std::string& value, TScene& scene) {
    // Five integers, then optionally the frame it is switched on at and the periods of a pulse.
    const TRange pulses{0, PulsePeriodsRange.Max};
    std::vector<std::int32_t> v;
    // The count passed is the number of integers wanted, so the forms with five, six and seven are
    // tried in turn; v.size() then tells which optional values were given.
    const bool read = ReadIntegerList(value, ',', 5, v) || ReadIntegerList(value, ',', 6, v) ||
                      ReadIntegerList(value, ',', 7, v);
    if (!read || !CoordinateRange.Contains(v[0]) || !CoordinateRange.Contains(v[1]) ||
        !WavelengthRange.Contains(v[2]) || !AmplitudeRange.Contains(v[3]) ||
        !PhaseShiftRange.Contains(v[4]) || (v.size() > 5 && !StartFrameRange.Contains(v[5])) ||
        (v.size() > 6 && !pulses.Contains(v[6]))) {
        return "X,Y,LEN,AMP,PHI with X and Y in " + RangeText(CoordinateRange) + ", LEN in " +
               RangeText(WavelengthRange) + ", AMP in " + RangeText(AmplitudeRange) + ", PHI in " +
               RangeText(PhaseShiftRange) +
               ", then optionally ,START (the frame it is switched on " + "at, in " +
               RangeText(StartFrameRange) + ") and ,PULSE (periods it sends, in " +
               RangeText(pulses) + ", 0: it keeps on)";
    }
    // Checked after the numbers, so a malformed sixth source is told about its format, not about
    // the limit.
    if (scene.Sources.size() == static_cast<std::size_t>(MaxSources)) {
        static_assert(MaxSources == 5, "the message counts the sources in words");
        return "at most 5 sources; this would be the sixth";
    }
    // Start and Periods keep what MakeSource set unless the text names them: six numbers change
    // only Start, seven change both.
    TSource source = MakeSource(v[0], v[1], v[2], v[3], v[4]);
    if (v.size() > 5) {
        source.Start = v[5];
    }
    if (v.size() > 6) {
        source.Periods = v[6];
    }
    scene.Sources.push_back(source);
    return {};
}

std::string ReadWallArgument(const std::string& value, TScene& scene) {
    const std::string allowed = "X1,Y1,X2,Y2,END: two different points with X and Y in " +
                                RangeText(CoordinateRange) +
                                " on the wall's line, END fixed, free or absorbing";
    // The last comma parts the word from the numbers: "0,10,50,10,free" splits into "0,10,50,10"
    // and "free".
    const std::size_t comma = value.rfind(',');
    if (comma == std::string::npos) {
        return allowed;
    }
    std::vector<std::int32_t> v;
    if (!ReadIntegerList(value.substr(0, comma), ',', 4, v)) {
        return allowed;
    }
    for (const std::int32_t c : v) {
        if (!CoordinateRange.Contains(c)) {
            return allowed;
        }
    }
    TWall wall;
    wall.Line = TSegment{v[0], v[1], v[2], v[3]};
    const std::string end = value.substr(comma + 1);
    if (end == "fixed") {
        wall.End = TWallEnd::Fixed;
    } else if (end == "free") {
        wall.End = TWallEnd::Free;
    } else if (end == "absorbing") {
        wall.End = TWallEnd::Absorbing;
    } else {
        return allowed;
    }
    // Coordinates in range are not enough: IsWallLine has the last word on whether the two points
    // make a wall.
    if (!IsWallLine(wall.Line)) {
        return allowed;
    }
    // Replaces a wall the scene already has; a caller that allows only one must check before
    // calling.
    scene.Wall = wall;
    return {};
}

std::string ReadDampingArgument(const std::string& value, TScene& scene) {
    std::vector<std::int32_t> v;
    if (!ReadIntegerList(value, ',', 1, v) || !DampingPositionRange.Contains(v[0])) {
        return "an integer in " + RangeText(DampingPositionRange);
    }
    scene.DampingPosition = v[0];
    return {};
}

std::string ReadPointArgument(const std::string& value, TProbePoint& point) {
    std::vector<std::int32_t> v;
    if (!ReadIntegerList(value, ',', 2, v) || !CoordinateRange.Contains(v[0]) ||
        !CoordinateRange.Contains(v[1])) {
        return "X,Y with X and Y in " + RangeText(CoordinateRange);
    }
    point = {v[0], v[1]};
    return {};
}

}  // namespace volnaris
