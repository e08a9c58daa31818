/*
 * Checks the still picture of wave amplitude, where gray 255 stands for MaxAmplitude and 0 for a
 * point at rest. The helper scene builds a simulation state and mapOf draws it on a canvas of
 * known gray; the tests then compare pixels with levels worked out by hand, by expectedAmplitude
 * or by TSteadyWaves. The redraw test instead keeps one TAmplitudeMap through a chain of changes
 * to its state, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>

#include "AmplitudeMap.h"
#include "Damping.h"
#include "PhaseClock.h"
#include "Scene.h"
#include "SourceTable.h"

namespace volnaris {
namespace {

constexpr int A = 10 * UnitAmplitude;  // one source of amplitude 10

std::unique_ptr<TSimulationState> scene(std::vector<TSource> sources, int damping = 0,
                                        int width = 240, int height = 200) {
    TScene s;
    s.Sources = std::move(sources);
    s.DampingPosition = damping;
    s.FieldWidth = width;
    s.FieldHeight = height;
    return MakeSimulation(s);
}

GrayImage mapOf(const TSimulationState& state) {
    GrayImage image(MaxFieldWidth, MaxFieldHeight);
    // The canvas has the largest field size whatever the state's field is, and 77 marks the pixels
    // that drawing left alone.
    image.fill(77);
    RenderAmplitudeMap(state, image);
    return image;
}

// Two equal sources 40 px apart on row 100, λ 12: the bisector is x = 120, and on the row
// between them the path difference is 2x − 240.
std::vector<TSource> pair(int phi2, int len2 = 12) {
    return {MakeSource(100, 100, 12, 10, 0), MakeSource(140, 100, len2, 10, phi2)};
}

// The same sum written independently, in complex numbers at extended precision.
long double expectedAmplitude(int x, int y) {
    std::complex<long double> sum;
    for (const TSource& s : pair(0)) {
        const long double r = std::hypot(static_cast<long double>(x - s.X), y - s.Y);
        // Each source adds an arrow of length A turned by 2πr/12 for its distance r. Time would
        // turn all arrows alike, so the length of their sum is the amplitude. This holds only for
        // the pair with λ 12 and equal phases.
        sum += std::polar(static_cast<long double>(A), 2 * Pi * r / 12);
    }
    return std::abs(sum);
}

TEST(AmplitudeMap, InPhasePairIsWhiteOnTheBisectorAndBlackWhereTheWavesMeetHalfAWaveApart) {
    const auto state = scene(pair(0));
    // Without damping both sources count in full, so white means two whole crests on top of each
    // other.
    ASSERT_EQ(state->MaxAmplitude, 2 * A);
    const GrayImage map = mapOf(*state);
    for (int y = 0; y < 200; ++y) {
        EXPECT_EQ(map.pixel(120, y), 255) << "bisector, row " << y;
    }
    // Path difference ±λ/2 and ±3λ/2 on the row of the sources.
    for (int x : {117, 123, 111, 129}) {
        // At x = 117 the path difference is 2 · 117 − 240 = −6, half of λ 12; at x = 111 it is
        // −18, three halves.
        EXPECT_EQ(map.pixel(x, 100), 0) << x;
    }
    // Around both kinds of point, the gray levels of the sum written out independently.
    int checked = 0;
    for (const auto& [cx, cy] : {std::pair{120, 60}, {123, 100}, {117, 100}}) {
        for (int y = cy - 3; y <= cy + 3; ++y) {
            for (int x = cx - 3; x <= cx + 3; ++x) {
                const long double exact = expectedAmplitude(x, y) / (2 * A) * 255;
                if (std::abs(exact - std::floor(exact) - 0.5L) < 1e-6L) {
                    continue;  // a tie: either neighbour is right
                }
                EXPECT_EQ(map.pixel(x, y), std::min(255L, std::lround(exact))) << x << "," << y;
                ++checked;
            }
        }
    }
    // Three windows of 7 × 7 give 147 comparisons; the bound keeps the test from passing with most
    // of them skipped as ties.
    EXPECT_GT(checked, 100);
}

TEST(AmplitudeMap, AntiphasePairTurnsTheBisectorBlack) {
    const auto state = scene(pair(180));
    const GrayImage map = mapOf(*state);
    for (int y = 0; y < 200; ++y) {
        EXPECT_EQ(map.pixel(120, y), 0) << "bisector, row " << y;
    }
    EXPECT_EQ(map.pixel(123, 100), 255) << "half a wave of path makes up for the half period";
}

TEST(AmplitudeMap, DifferentWavelengthsHaveNoZeroAnywhere) {
    // Equal amplitudes without damping: the powers add to 2a² everywhere, Round(255/√2) = 180.
    const GrayImage even = mapOf(*scene(pair(0, 16)));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 240; ++x) {
            ASSERT_EQ(even.pixel(x, y), 180) << x << "," << y;
        }
    }
    // Damped and unequal: still no point at rest.
    auto damped = scene({MakeSource(30, 50, 12, 10, 0), MakeSource(200, 120, 7, 3, 90),
                         MakeSource(120, 20, 12, 4, 45)},
                        12);
    const GrayImage map = mapOf(*damped);
    std::uint8_t darkest = 255;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 240; ++x) {
            darkest = std::min(darkest, map.pixel(x, y));
        }
    }
    // The two sources of λ 12 can weaken each other, but the one of λ 7 adds its power separately,
    // so no pixel may round down to 0.
    EXPECT_GT(darkest, 0);
}

TEST(AmplitudeMap, GrayIsTheRoundedShareOfMaxAmplitudeAndStopsAtWhite) {
    struct Case {
        double amplitude;
        std::int32_t max;
        int gray;
    };
    // The share is scaled to 255 and rounded: 6500 of 13100 gives 126.53, stored as 127, and 6600
    // gives 128.47, stored as 128. Amplitudes above the maximum stay at 255 instead of wrapping to
    // dark.
    const Case cases[] = {{0, 1, 0},           {13100, 13100, 255}, {13101, 13100, 255},
                          {40000, 13100, 255}, {6500, 13100, 127},  {6600, 13100, 128},
                          {1e-9, 1, 0},        {2, 1, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(AmplitudeGray(c.amplitude, c.max), c.gray) << c.amplitude << " of " << c.max;
    }
}

TEST(AmplitudeMap, EveryPixelIsTheAmplitudeAtItsPointAndNothingBeyondTheFieldChanges) {
    // Three of the sources share λ 9 and the other two have wavelengths of their own, so both ways
    // of adding waves occur in one picture. Three of the five lie outside the 301 × 157 field.
    auto state = scene({MakeSource(-40, 30, 9, 7, 30), MakeSource(300, 180, 9, 10, 300),
                        MakeSource(120, 90, 21, 5, 0), MakeSource(60, 400, 4, 2, 200),
                        MakeSource(10, 10, 9, 1, 90)},
                       9, 301, 157);
    const GrayImage map = mapOf(*state);
    const TSteadyWaves waves(*state);
    for (int y = 0; y < 157; ++y) {
        for (int x = 0; x < 301; ++x) {
            ASSERT_EQ(map.pixel(x, y), AmplitudeGray(waves.AmplitudeAt(x, y), state->MaxAmplitude))
                << x << "," << y;
        }
    }
    // Pixels count from 0, so column 301 and row 157 are the first beyond the field and must keep
    // the fill from mapOf.
    EXPECT_EQ(map.pixel(301, 0), 77);
    EXPECT_EQ(map.pixel(0, 157), 77);
}

TEST(AmplitudeMap, NoSourcesIsAllAtRest) {
    // The result must be 0 and not the leftover 77: an empty table still draws its field.
    const GrayImage map = mapOf(*scene({}));
    EXPECT_EQ(map.pixel(0, 0), 0);
    EXPECT_EQ(map.pixel(239, 199), 0);
}

TEST(AmplitudeMap, IsRedrawnOnlyWhenSourcesDampingOrFieldChange) {
    auto state = scene(pair(0));
    TAmplitudeMap map;
    // Update tells whether it redrew. Each change below gets an Update of its own, so that one
    // redraw cannot hide a change that went unnoticed.
    EXPECT_TRUE(map.Update(*state));
    EXPECT_EQ(map.Image().pixel(120, 0), 255);
    EXPECT_FALSE(map.Update(*state));
    StepFrames(*state, 7);  // time does not change it
    EXPECT_FALSE(map.Update(*state));

    StoreSource(*state, 2, MakeSource(140, 100, 12, 10, 180));
    EXPECT_TRUE(map.Update(*state));
    EXPECT_EQ(map.Image().pixel(120, 0), 0);
    SetDampingPosition(*state, 3);
    EXPECT_TRUE(map.Update(*state));
    // A plain assignment tells the map nothing, so Update has to find the new width in the state
    // itself.
    state->FieldWidth = 100;
    EXPECT_TRUE(map.Update(*state));
    RemoveSource(*state, 2);
    EXPECT_TRUE(map.Update(*state));
    EXPECT_FALSE(map.Update(*state));
}

}  // namespace
}  // namespace volnaris
