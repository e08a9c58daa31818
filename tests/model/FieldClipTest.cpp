/*
 * Runs ClipPolyline on lines that stay inside a field, cross it, leave and return, or miss it, and
 * compares the pieces exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "measure/FieldClip.h"

namespace volnaris {
namespace {

using Line = std::vector<TFieldPointF>;

TEST(ClipPolyline, KeepsThePartsInsideTheFieldInOrder) {
    const TFieldBox box = FieldBoxOf(10, 6);  // −0.5..9.5 × −0.5..5.5
    struct Case {
        const char* name;
        Line line;
        std::vector<Line> pieces;
    };
    // The line "across" is cut at x = −0.5 and 9.5. The corner case meets the box only at (−0.5,
    // −0.5), and a single point makes no piece.
    const Case cases[] = {
        {"inside", {{1, 1}, {2, 2}, {3, 1}}, {{{1, 1}, {2, 2}, {3, 1}}}},
        {"across", {{-10.5, 2}, {19.5, 2}}, {{{-0.5, 2}, {9.5, 2}}}},
        {"out and back in",
         {{1, 1}, {1, 11.5}, {8, 11.5}, {8, 1}},
         {{{1, 1}, {1, 5.5}}, {{8, 5.5}, {8, 1}}}},
        {"wholly outside", {{-3, -3}, {-3, 20}, {20, 20}}, {}},
        {"touching a corner only", {{-1.5, 0.5}, {0.5, -1.5}}, {}},
        {"ending inside", {{4, -4.5}, {4, 3}}, {{{4, -0.5}, {4, 3}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipPolyline(c.line, box), c.pieces) << c.name;
    }
}

}  // namespace
}  // namespace volnaris
