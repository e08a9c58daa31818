/*
 * Formats line samples as CSV text in memory, one row per sample below a header that is there even
 * for an empty span.
 */
#include "SectionCsv.h"

#include <charconv>

namespace volnaris {
namespace {

/** Three decimals with a point, whatever the locale. */
void appendFixed(std::string& text, double value) {
    char digits[64];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3);
    // to_chars writes no terminating zero, so the end comes from written.ptr; 1.41421 appends
    // 1.414.
    text.append(digits, written.ptr);
}

}  // namespace

std::string SectionCsv(std::span<const TLineSample> samples) {
    std::string text = "s,x,y,displacement,amplitude\n";
    for (const TLineSample& s : samples) {
        appendFixed(text, s.S);
        text += ',' + std::to_string(s.X) + ',' + std::to_string(s.Y) + ',' +
                std::to_string(s.Displacement) + ',';
        appendFixed(text, s.Amplitude);
        text += '\n';
    }
    return text;
}

}  // namespace volnaris
