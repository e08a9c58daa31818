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
    if (!ReadIntegerList(value, 'x', 2, v) || !widths.Contains(v[0]) || !heights.Contains(v[1]) ||
        value.find_first_of("+-") != std::string::npos) {
        return "WxH with W in " + RangeText(widths) + " and H in " + RangeText(heights);
    }
    scene.FieldWidth = v[0];
    scene.FieldHeight = v[1];
    return {};
}

std::string ReadSourceArgument(const std::string& value, TScene& scene) {
    std::vector<std::int32_t> v;
    if (!ReadIntegerList(value, ',', 5, v) || !CoordinateRange.Contains(v[0]) ||
        !CoordinateRange.Contains(v[1]) || !WavelengthRange.Contains(v[2]) ||
        !AmplitudeRange.Contains(v[3]) || !PhaseShiftRange.Contains(v[4])) {
        return "X,Y,LEN,AMP,PHI with X and Y in " + RangeText(CoordinateRange) + ", LEN in " +
               RangeText(WavelengthRange) + ", AMP in " + RangeText(AmplitudeRange) + ", PHI in " +
               RangeText(PhaseShiftRange);
    }
    if (scene.Sources.size() == static_cast<std::size_t>(MaxSources)) {
        static_assert(MaxSources == 5, "the message counts the sources in words");
        return "at most 5 sources; this would be the sixth";
    }
    scene.Sources.push_back(MakeSource(v[0], v[1], v[2], v[3], v[4]));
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
