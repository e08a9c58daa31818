#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "AmplitudeMap.h"
#include "Scene.h"
#include "measure/TheoryLines.h"

namespace volnaris {
namespace {

constexpr int Width = 240;
constexpr int Height = 200;

// Two equal undamped sources 40 px apart on row 100, λ 12; the second with phase shift phi2.
std::unique_ptr<TSimulationState> pair(int phi2, int selected, int x2 = 140) {
    TScene scene;
    scene.Sources = {MakeSource(100, 100, 12, 10, 0), MakeSource(x2, 100, 12, 10, phi2)};
    scene.Selected = selected;
    scene.FieldWidth = Width;
    scene.FieldHeight = Height;
    return MakeSimulation(scene);
}

/** r_other − r_selected − the line's path difference at p: zero on the exact curve. */
double offCurve(const TSimulationState& state, const TTheoryLine& line, TFieldPointF p,
                double& slope) {
    const TSource& s = state.Sources[line.Selected];
    const TSource& o = state.Sources[line.Other];
    const double rs = std::hypot(p.X - s.X, p.Y - s.Y);
    const double ro = std::hypot(p.X - o.X, p.Y - o.Y);
    // |∇(r_other − r_selected)|: the difference of the two unit vectors.
    slope = std::hypot((p.X - o.X) / ro - (p.X - s.X) / rs, (p.Y - o.Y) / ro - (p.Y - s.Y) / rs);
    return ro - rs - line.PathDifference;
}

double distanceToSegment(double x, double y, TFieldPointF a, TFieldPointF b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double squared = dx * dx + dy * dy;
    const double t =
        squared == 0 ? 0 : std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / squared, 0.0, 1.0);
    return std::hypot(x - (a.X + t * dx), y - (a.Y + t * dy));
}

struct PairCase {
    int phi2;
    int selected;
};

class TheoryLinesOfAPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(TheoryLinesOfAPair, AreTheExactCurvesClippedToTheFieldAndLabelledNearItsEdge) {
    const auto state = pair(GetParam().phi2, GetParam().selected);
    const std::vector<TTheoryLine> lines = TheoryLines(*state);
    const int sel = GetParam().selected;
    const double shift = (state->Sources[3 - sel].Phi - state->Sources[sel].Phi) / 360.0;
    int maxima = 0;
    for (const TTheoryLine& line : lines) {
        SCOPED_TRACE(testing::Message()
                     << (line.Kind == TTheoryKind::Maximum ? "max" : "min") << " K " << line.K);
        EXPECT_EQ(line.Selected, sel);
        EXPECT_EQ(line.Other, 3 - sel);
        const double half = line.Kind == TTheoryKind::Minimum ? 0.5 : 0.0;
        EXPECT_NEAR(line.PathDifference, (line.K + shift + half) * 12, 1e-12);
        EXPECT_LT(std::abs(line.PathDifference), 40);
        maxima += line.Kind == TTheoryKind::Maximum ? 1 : 0;
        ASSERT_FALSE(line.Pieces.empty());
        for (const auto& piece : line.Pieces) {
            ASSERT_GE(piece.size(), 2u);
            for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
                for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                    const TFieldPointF p{piece[i].X + (piece[i + 1].X - piece[i].X) * t,
                                         piece[i].Y + (piece[i + 1].Y - piece[i].Y) * t};
                    EXPECT_GE(p.X, -0.5 - 1e-9);
                    EXPECT_LE(p.X, Width - 0.5 + 1e-9);
                    EXPECT_GE(p.Y, -0.5 - 1e-9);
                    EXPECT_LE(p.Y, Height - 0.5 + 1e-9);
                    double slope = 0;
                    const double off = offCurve(*state, line, p, slope);
                    ASSERT_LE(std::abs(off) / slope, TheoryLineTolerance) << p.X << "," << p.Y;
                }
            }
        }
        double slope = 0;
        EXPECT_LE(std::abs(offCurve(*state, line, line.Label, slope)) / slope, TheoryLineTolerance);
        const double toEdge = std::min({line.Label.X + 0.5, Width - 0.5 - line.Label.X,
                                        line.Label.Y + 0.5, Height - 0.5 - line.Label.Y});
        EXPECT_GE(toEdge, 0);
        EXPECT_LE(toEdge, LabelInset + 1e-9);
    }
    // Every whole (or, for minima, half-odd) number of waves the sources' distance allows.
    const auto count = [](double offset) {
        int n = 0;
        for (int k = -10; k <= 10; ++k) {
            n += std::abs((k + offset) * 12) < 40 ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(maxima, count(shift));
    EXPECT_EQ(static_cast<int>(lines.size()) - maxima, count(shift + 0.5));
}

TEST_P(TheoryLinesOfAPair, LieOnTheDarkAndBrightLinesOfTheAmplitudeMap) {
    const auto state = pair(GetParam().phi2, GetParam().selected);
    GrayImage map(Width, Height);
    RenderAmplitudeMap(*state, map);
    const std::vector<TTheoryLine> lines = TheoryLines(*state);

    // Every black pixel of the map lies within a pixel of a dashed line.
    int black = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (map.pixel(x, y) > 2) {
                continue;
            }
            ++black;
            double nearest = 1e9;
            for (const TTheoryLine& line : lines) {
                for (const auto& piece : line.Pieces) {
                    for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
                        if (line.Kind == TTheoryKind::Minimum) {
                            nearest =
                                std::min(nearest, distanceToSegment(x, y, piece[i], piece[i + 1]));
                        }
                    }
                }
            }
            EXPECT_LE(nearest, 1.0) << "black pixel " << x << "," << y;
        }
    }
    EXPECT_GT(black, 40);

    // Where a line crosses a row of pixels steeply, the row is darkest (a dashed line) or
    // brightest (a solid one) at a pixel within one pixel of the crossing.
    int crossings = 0;
    for (const TTheoryLine& line : lines) {
        const bool minimum = line.Kind == TTheoryKind::Minimum;
        for (const auto& piece : line.Pieces) {
            for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
                const TFieldPointF a = piece[i];
                const TFieldPointF b = piece[i + 1];
                if (std::abs(b.X - a.X) > std::abs(b.Y - a.Y)) {
                    continue;
                }
                for (int y = static_cast<int>(std::ceil(std::min(a.Y, b.Y)));
                     y <= std::max(a.Y, b.Y) && y < Height; ++y) {
                    const double crossing = a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y);
                    bool found = false;
                    for (int x = static_cast<int>(std::ceil(crossing - 1)); x <= crossing + 1;
                         ++x) {
                        if (x < 1 || x > Width - 2) {
                            found = true;  // the row's end: nothing to compare with
                            break;
                        }
                        const int here = map.pixel(x, y);
                        const int left = map.pixel(x - 1, y);
                        const int right = map.pixel(x + 1, y);
                        found = found || (minimum ? here <= left && here <= right
                                                  : here >= left && here >= right);
                    }
                    EXPECT_TRUE(found) << (minimum ? "min" : "max") << " K " << line.K
                                       << " crosses row " << y << " at " << crossing;
                    ++crossings;
                }
            }
        }
    }
    EXPECT_GT(crossings, 500);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TheoryLinesOfAPair,
                         ::testing::Values(PairCase{0, 2}, PairCase{0, 1}, PairCase{180, 2},
                                           PairCase{180, 1}, PairCase{90, 2}, PairCase{90, 1}),
                         [](const ::testing::TestParamInfo<PairCase>& pairInfo) {
                             return "phase" + std::to_string(pairInfo.param.phi2) + "selected" +
                                    std::to_string(pairInfo.param.selected);
                         });

TEST(TheoryLines, InPhaseKZeroIsTheBisectorAndTheMaximaMirrorEachOther) {
    const auto state = pair(0, 2);
    const std::vector<TTheoryLine> lines = TheoryLines(*state);
    int bisectors = 0;
    for (const TTheoryLine& line : lines) {
        if (line.Kind == TTheoryKind::Maximum && line.K == 0) {
            ++bisectors;
            ASSERT_EQ(line.Pieces.size(), 1u);
            ASSERT_EQ(line.Pieces[0].size(), 2u);
            for (const TFieldPointF& p : line.Pieces[0]) {
                EXPECT_DOUBLE_EQ(p.X, 120);
            }
            EXPECT_DOUBLE_EQ(std::abs(line.Pieces[0][0].Y - line.Pieces[0][1].Y), Height);
        }
        // Selected at x 140: positive K (r_other longer) lies on its side.
        for (const auto& piece : line.Pieces) {
            for (const TFieldPointF& p : piece) {
                if (line.PathDifference > 0) {
                    EXPECT_GT(p.X, 120);
                } else if (line.PathDifference < 0) {
                    EXPECT_LT(p.X, 120);
                }
            }
        }
    }
    EXPECT_EQ(bisectors, 1);
}

TEST(TheoryLines, AWholeNumberOfWavesBetweenTheSourcesAddsTheAxisBeyondThem) {
    // 24 px apart, λ 12, in phase: everywhere on the axis outside the pair the paths differ by
    // two waves.
    const auto state = pair(0, 2, 124);
    const std::vector<TTheoryLine> lines = TheoryLines(*state);
    std::vector<const TTheoryLine*> rays;
    for (const TTheoryLine& line : lines) {
        if (std::abs(line.K) == 2 && line.Kind == TTheoryKind::Maximum) {
            rays.push_back(&line);
        }
    }
    ASSERT_EQ(rays.size(), 2u);
    for (const TTheoryLine* ray : rays) {
        ASSERT_EQ(ray->Pieces.size(), 1u);
        const auto& piece = ray->Pieces[0];
        ASSERT_EQ(piece.size(), 2u);
        EXPECT_DOUBLE_EQ(piece[0].Y, 100);
        EXPECT_DOUBLE_EQ(piece[1].Y, 100);
        // r_other − r_selected = +24 beyond the selected source (x 124), −24 beyond the other.
        EXPECT_DOUBLE_EQ(piece[0].X, ray->K > 0 ? 124 : 100);
        EXPECT_DOUBLE_EQ(piece[1].X, ray->K > 0 ? Width - 0.5 : -0.5);
    }
}

// The numbers written on the lines: what a mirror image across the bisector gets, and the
// textbook's ±1, ±2 … for the minima of sources in phase.
struct NumberCase {
    int phi2;
    int selected;
    std::vector<int> maxima;  // by rising path difference
    std::vector<int> minima;
};

class TheoryLineNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TheoryLineNumbers, AreSymmetricAboutTheBisector) {
    const NumberCase& c = GetParam();
    // 40 px apart, λ 12: the paths differ by less than 3⅓ waves.
    const auto state = pair(c.phi2, c.selected);
    std::vector<int> maxima;
    std::vector<int> minima;
    std::vector<std::pair<double, const TTheoryLine*>> sorted;
    const std::vector<TTheoryLine> all = TheoryLines(*state);
    for (const TTheoryLine& line : all) {
        sorted.emplace_back(line.PathDifference, &line);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [difference, line] : sorted) {
        (line->Kind == TTheoryKind::Maximum ? maxima : minima).push_back(line->Number);
        // Its mirror image: the same kind at the opposite path difference, the opposite number.
        if (c.phi2 % 180 == 0) {
            const auto mirror = std::find_if(all.begin(), all.end(), [&](const TTheoryLine& m) {
                return m.Kind == line->Kind && std::abs(m.PathDifference + difference) < 1e-9;
            });
            ASSERT_NE(mirror, all.end()) << difference;
            EXPECT_EQ(mirror->Number, -line->Number) << difference;
        }
    }
    EXPECT_EQ(maxima, c.maxima);
    EXPECT_EQ(minima, c.minima);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, TheoryLineNumbers,
    ::testing::Values(
        // In phase: the maxima by whole waves, the minima ±1, ±2, ±3 outwards from the middle.
        NumberCase{0, 2, {-3, -2, -1, 0, 1, 2, 3}, {-3, -2, -1, 1, 2, 3}},
        NumberCase{0, 1, {-3, -2, -1, 0, 1, 2, 3}, {-3, -2, -1, 1, 2, 3}},
        // In antiphase the two kinds change places.
        NumberCase{180, 2, {-3, -2, -1, 1, 2, 3}, {-3, -2, -1, 0, 1, 2, 3}},
        NumberCase{180, 1, {-3, -2, -1, 1, 2, 3}, {-3, -2, -1, 0, 1, 2, 3}},
        // A quarter wave: each line by its path difference to the nearest whole wave, so the
        // shifted middle maximum keeps 0 (differences −2¾ … 3¼ and −3¼ … 2¾ waves).
        NumberCase{90, 1, {-3, -2, -1, 0, 1, 2, 3}, {-3, -2, -1, 0, 1, 2, 3}},
        NumberCase{90, 2, {-3, -2, -1, 0, 1, 2, 3}, {-3, -2, -1, 0, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<NumberCase>& numberInfo) {
        return "phase" + std::to_string(numberInfo.param.phi2) + "selected" +
               std::to_string(numberInfo.param.selected);
    });

TEST(TheoryLines, PairTheSelectedSourceWithTheNearestOfItsWavelengthOrTheOneAsked) {
    TScene scene;
    // Source 1 selected; 2 and 4 share its wavelength, 4 nearer; 3 another wavelength, nearest
    // of all; 5 as near as 4.
    scene.Sources = {MakeSource(100, 100, 12, 10, 0), MakeSource(160, 100, 12, 10, 0),
                     MakeSource(105, 100, 16, 10, 0), MakeSource(100, 130, 12, 10, 0),
                     MakeSource(70, 100, 12, 10, 0)};
    scene.Selected = 1;
    scene.FieldWidth = Width;
    scene.FieldHeight = Height;
    auto state = MakeSimulation(scene);
    struct Case {
        int wanted;
        int partner;
    };
    for (const Case c : {Case{0, 4}, Case{2, 2}, Case{5, 5}, Case{4, 4},
                         // Not a partner: another wavelength, the selected one, no source.
                         Case{3, 4}, Case{1, 4}, Case{6, 4}, Case{-1, 4}}) {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(TheoryPartner(*state, c.wanted), c.partner);
        const std::vector<TTheoryLine> lines = TheoryLines(*state, c.wanted);
        ASSERT_FALSE(lines.empty());
        for (const TTheoryLine& line : lines) {
            EXPECT_EQ(line.Selected, 1);
            EXPECT_EQ(line.Other, c.partner);
        }
    }
    // One at the selected source's point has no lines: the nearest after it, unless asked.
    state->Sources[2] = MakeSource(100, 100, 12, 10, 0);
    EXPECT_EQ(TheoryPartner(*state, 0), 4);
    EXPECT_EQ(TheoryPartner(*state, 2), 2);
    EXPECT_TRUE(TheoryLines(*state, 2).empty());
    state->SourceCount = 2;
    EXPECT_EQ(TheoryPartner(*state, 0), 2);

    state->SourceCount = 5;
    state->SelIndex = 3;  // alone at its wavelength
    EXPECT_EQ(TheoryPartner(*state, 0), 0);
    EXPECT_EQ(TheoryPartner(*state, 2), 0);
    EXPECT_TRUE(TheoryLines(*state, 2).empty());
}

TEST(TheoryLines, NumberThemAboveTheRowsTheWindowHides) {
    // Near the top, as in Young's experiment: most lines end at the bottom edge.
    TScene scene;
    scene.Sources = {MakeSource(100, 20, 12, 10, 0), MakeSource(140, 20, 12, 10, 0)};
    scene.FieldWidth = Width;
    scene.FieldHeight = Height;
    const auto state = MakeSimulation(scene);
    const std::vector<TTheoryLine> all = TheoryLines(*state);
    constexpr int Hidden = 30;
    const std::vector<TTheoryLine> seen = TheoryLines(*state, 0, Hidden);
    ASSERT_EQ(seen.size(), all.size());
    int moved = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(seen[i].Pieces, all[i].Pieces);  // drawn where they are, under the rows too
        EXPECT_LE(seen[i].Label.Y, Height - Hidden - 0.5) << seen[i].Number;
        double slope = 0;
        EXPECT_LE(std::abs(offCurve(*state, seen[i], seen[i].Label, slope)) / slope,
                  TheoryLineTolerance);
        moved += seen[i].Label.Y != all[i].Label.Y ? 1 : 0;
    }
    EXPECT_GT(moved, 4);  // those that reached the bottom edge
}

TEST(TheoryLines, NeedASelectionAndAPartnerOfTheSameWavelength) {
    TScene scene;
    scene.Sources = {MakeSource(50, 50, 12, 10, 0), MakeSource(90, 50, 13, 10, 0),
                     MakeSource(50, 50, 12, 5, 0)};
    scene.FieldWidth = Width;
    scene.FieldHeight = Height;
    for (const int selected : {1, 2, 3}) {
        scene.Selected = selected;
        // Another wavelength has no steady pattern with it; one point has no curves.
        EXPECT_TRUE(TheoryLines(*MakeSimulation(scene)).empty()) << selected;
    }
    scene.Sources[1].Len = 12;  // now 1 and 2 make a pair
    scene.Selected = 1;
    auto state = MakeSimulation(scene);
    EXPECT_FALSE(TheoryLines(*state).empty());
    state->SelIndex = -1;
    EXPECT_TRUE(TheoryLines(*state).empty());
}

TEST(TheoryLines, OnlyThoseThatReachTheField) {
    // Both sources far left of a small field: of all their curves only a few sweep over it.
    const TSource selected = MakeSource(-400, -100, 12, 10, 0);
    const TSource other = MakeSource(-400, 120, 12, 10, 0);
    double least = 1e9;
    double most = -1e9;
    for (double y = -0.5; y <= 59.5; y += 0.25) {
        for (double x = -0.5; x <= 29.5; x += 0.25) {
            const double d =
                std::hypot(x - other.X, y - other.Y) - std::hypot(x - selected.X, y - selected.Y);
            least = std::min(least, d);
            most = std::max(most, d);
        }
    }
    std::vector<double> expected;
    for (int k = -20; k <= 20; ++k) {
        for (const double c : {12.0 * k, 12.0 * k + 6}) {
            if (c > least && c < most) {
                expected.push_back(c);
            }
        }
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_GE(expected.size(), 3u);
    std::vector<double> got;
    for (const TTheoryLine& line : PairTheoryLines(selected, other, 30, 60, 60)) {
        got.push_back(line.PathDifference);
    }
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace volnaris
