/*
 * Checks the list of pixels SegmentPixels returns for a segment, first against short lists written
 * out by hand, then by rules over every end point within 9 px of a fixed start. Those rules cover
 * the count, both ends, the absence of gaps, the distance to the true line, and that drawing
 * backwards gives the same pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "measure/SegmentPixels.h"

namespace volnaris {
namespace {

// Pairs have their own equality and can be printed by the test library, so whole pixel lists can
// be compared at once.
std::vector<std::pair<int, int>> pairsOf(const std::vector<TProbePoint>& points) {
    std::vector<std::pair<int, int>> pairs;
    for (const TProbePoint& p : points) {
        pairs.emplace_back(p.X, p.Y);
    }
    return pairs;
}

TEST(SegmentPixels, KnownSegments) {
    using P = std::vector<std::pair<int, int>>;
    struct Case {
        TSegment segment;
        P pixels;
    };
    // The longer axis advances by one pixel a step and the other is rounded. From (0, 0) to (3, 1)
    // the heights are 0, 0.33, 0.67 and 1, which round to 0, 0, 1 and 1. The last case steps along
    // y, where x = -1.4 rounds to -1.
    const Case cases[] = {
        {{3, 7, 3, 7}, P{{3, 7}}},
        {{2, 5, 6, 5}, P{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
        {{4, 9, 4, 6}, P{{4, 9}, {4, 8}, {4, 7}, {4, 6}}},
        {{0, 0, 3, -3}, P{{0, 0}, {1, -1}, {2, -2}, {3, -3}}},
        // Halfway points (y = 0.5 and 1.5) go to the larger coordinate.
        {{0, 0, 4, 2}, P{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {{0, 0, 3, 1}, P{{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{-2, 0, -1, 5}, P{{-2, 0}, {-2, 1}, {-2, 2}, {-1, 3}, {-1, 4}, {-1, 5}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pairsOf(SegmentPixels(c.segment)), c.pixels)
            << c.segment.X1 << "," << c.segment.Y1 << " → " << c.segment.X2 << "," << c.segment.Y2;
    }
}

TEST(SegmentPixels, OnePixelPerStepAlongTheLongerAxisAndTheSameBothWays) {
    // The offsets cover all directions, level and upright segments, and the single point at 0, 0.
    for (int x2 = -9; x2 <= 9; ++x2) {
        for (int y2 = -9; y2 <= 9; ++y2) {
            const TSegment forward{100, 50, 100 + x2, 50 + y2};
            const TSegment backward{forward.X2, forward.Y2, forward.X1, forward.Y1};
            const std::vector<TProbePoint> pixels = SegmentPixels(forward);
            // An offset of (3, -7) takes 7 steps along y and so has 8 pixels, both ends included.
            ASSERT_EQ(pixels.size(),
                      static_cast<std::size_t>(std::max(std::abs(x2), std::abs(y2)) + 1));
            EXPECT_EQ(pixels.front().X, forward.X1);
            EXPECT_EQ(pixels.front().Y, forward.Y1);
            EXPECT_EQ(pixels.back().X, forward.X2);
            EXPECT_EQ(pixels.back().Y, forward.Y2);
            for (std::size_t i = 1; i < pixels.size(); ++i) {
                // Neighbours may touch at a corner but may not leave a gap.
                EXPECT_LE(std::abs(pixels[i].X - pixels[i - 1].X), 1);
                EXPECT_LE(std::abs(pixels[i].Y - pixels[i - 1].Y), 1);
            }
            // Each pixel is the one nearest to its point of the segment.
            const double steps = static_cast<double>(pixels.size() - 1);
            // The single point has zero steps, and the loop condition keeps it from dividing by
            // them.
            for (std::size_t i = 0; i < pixels.size() && steps > 0; ++i) {
                EXPECT_LE(std::abs(pixels[i].X - (100 + x2 * (static_cast<double>(i) / steps))),
                          0.5);
                EXPECT_LE(std::abs(pixels[i].Y - (50 + y2 * (static_cast<double>(i) / steps))),
                          0.5);
            }
            // Equality both ways depends on halfway points going to the larger coordinate, not
            // away from the start. Between (0, 0) and (4, 2) the height at x = 1 is 0.5, which
            // must become 1 from either end.
            std::vector<std::pair<int, int>> reversed = pairsOf(SegmentPixels(backward));
            std::reverse(reversed.begin(), reversed.end());
            EXPECT_EQ(reversed, pairsOf(pixels)) << x2 << "," << y2;
        }
    }
}

}  // namespace
}  // namespace volnaris
