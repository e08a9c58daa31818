/*
 * Compares the intensities that LineEnergy averages along a segment with values worked out by hand
 * or by a separate sum over the waves. StateOf builds a simulation from a small scene, EnergyAlong
 * samples the segment and passes the samples on, and the tests then hold the mean of the resulting
 * intensity against the mean of the waves' own intensities. The cases go from one source to
 * fringes, single points, mixed wavelengths and wall images, and end with a line and a scene that
 * leave nothing to average.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "Scene.h"
#include "measure/LineEnergy.h"
#include "measure/LineSamples.h"

namespace volnaris {
namespace {

constexpr double Unit = UnitAmplitude;

std::unique_ptr<TSimulationState> StateOf(const std::vector<TSource>& sources,
                                          std::optional<TWall> wall = std::nullopt,
                                          int damping = 0) {
    TScene scene;
    scene.Sources = sources;
    scene.Wall = wall;
    scene.DampingPosition = damping;
    scene.FieldWidth = 1200;
    scene.FieldHeight = 700;
    return MakeSimulation(scene);
}

TLineEnergy EnergyAlong(const TSimulationState& state, const TSegment& segment) {
    return LineEnergy(state, SampleLine(state, segment));
}

/** The oracle of one wave alone: its damped amplitude² at each pixel, averaged. */
double OwnMean(const TSimulationState& state, const TSource& s, const TSegment& segment) {
    // Each caller passes a segment that crosses the field, so there is at least one sample to
    // divide by below.
    const std::vector<TLineSample> samples = SampleLine(state, segment);
    double total = 0;
    for (const TLineSample& p : samples) {
        const double r = std::hypot(p.X - s.X, p.Y - s.Y);
        const double a = s.Amp * Unit * std::exp(-r * state.Damping);
        total += a * a;
    }
    return total / static_cast<double>(samples.size());
}

TEST(LineEnergy, OneSourceAloneGivesItsOwnIntensity) {
    struct Case {
        const char* name;
        int damping;
        TSegment segment;
    };
    const Case cases[] = {
        {"undamped, across the field", 0, {0, 300, 1199, 300}},
        {"undamped, slanted through the source", 0, {100, 50, 900, 600}},
        {"damped, across the field", 4, {0, 300, 1199, 300}},
        {"damped, along a column", 7, {400, 0, 400, 699}},
    };
    const TSource source = MakeSource(400, 200, 13, 7, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto state = StateOf({source}, std::nullopt, c.damping);
        const TLineEnergy e = EnergyAlong(*state, c.segment);
        const double own = OwnMean(*state, source, c.segment);
        EXPECT_NEAR(e.MeanOwnIntensity, own, own * 1e-12);
        EXPECT_NEAR(e.MeanIntensity, own, own * 1e-9);
        if (c.damping == 0) {
            EXPECT_DOUBLE_EQ(own, 49 * Unit * Unit);
        } else {
            // Makes sure the damped cases really lose intensity; without this they would pass even
            // if the damping had no effect.
            EXPECT_LT(own, 0.9 * 49 * Unit * Unit);
        }
        // The greatest intensity ignores damping: amplitude 7 gives 7² = 49 units in the damped
        // cases too.
        EXPECT_DOUBLE_EQ(e.GreatestIntensity, 49 * Unit * Unit);
        EXPECT_FALSE(e.WithImages);
    }
}

TEST(LineEnergy, TwoSourcesAddTheirIntensitiesOverManyFringes) {
    struct Case {
        const char* name;
        int phi2;
        int amp2;
        int damping;
    };
    // Sources 60 px apart, λ = 10, the line 400 px away: fringes 67 px apart, 18 along it.
    const Case cases[] = {
        {"in phase, equal", 0, 10, 0},
        {"in antiphase, equal", 180, 10, 0},
        {"in phase, unequal", 0, 4, 0},
        {"a quarter apart, damped", 90, 10, 2},
    };
    const TSegment screen{0, 550, 1199, 550};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSource first = MakeSource(570, 150, 10, 10, 0);
        const TSource second = MakeSource(630, 150, 10, c.amp2, c.phi2);
        const auto state = StateOf({first, second}, std::nullopt, c.damping);
        const TLineEnergy e = EnergyAlong(*state, screen);
        const double own = OwnMean(*state, first, screen) + OwnMean(*state, second, screen);
        // Both end columns count, 0 to 1199, hence 1200 samples.
        EXPECT_EQ(e.Samples, 1200u);
        EXPECT_NEAR(e.MeanOwnIntensity, own, own * 1e-12);
        // The cross term of the two waves changes sign from bright to dark bands and nearly
        // averages out. Over a finite line it need not cancel completely, so the ratio gets 2 % of
        // room.
        EXPECT_NEAR(e.MeanIntensity / e.MeanOwnIntensity, 1, 0.02);
        // The bright bands are brighter than the sum, the dark ones darker.
        EXPECT_GT(e.LargestIntensity, 1.3 * e.MeanOwnIntensity);
        // Waves of one wavelength can add up in amplitude, so the ceiling is the squared sum, (10
        // + 4)² = 196 units for the unequal pair, whatever the phase or damping.
        const double sum = (10 + c.amp2) * Unit;
        EXPECT_DOUBLE_EQ(e.GreatestIntensity, sum * sum);
    }
}

TEST(LineEnergy, AtOnePointTheWavesAddAsPhasors) {
    struct Case {
        const char* name;
        int phi2;
        double timesOne;  ///< A² against one source's own
    };
    const Case cases[] = {
        {"a maximum: four times one source", 0, 4},
        {"a minimum: nothing", 180, 0},
        {"a quarter apart: twice", 90, 2},
    };
    // The pixel is as far from both sources.
    const TSegment point{600, 400, 600, 400};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto state =
            StateOf({MakeSource(560, 150, 12, 6, 0), MakeSource(640, 150, 12, 6, c.phi2)});
        const TLineEnergy e = EnergyAlong(*state, point);
        // Amplitude 6 gives 36 units. In phase the amplitudes make 12, so 144 = 4 · 36; a quarter
        // apart the squares add, 36 + 36 = 72.
        const double one = 36 * Unit * Unit;
        ASSERT_EQ(e.Samples, 1u);
        EXPECT_NEAR(e.MeanIntensity, c.timesOne * one, one * 1e-9);
        EXPECT_EQ(e.LargestIntensity, e.MeanIntensity);
        // The own intensities are summed without regard to phase, so this stays at two sources'
        // worth even where the waves cancel.
        EXPECT_DOUBLE_EQ(e.MeanOwnIntensity, 2 * one);
    }
}

TEST(LineEnergy, DifferentWavelengthsAddTheirPowers) {
    const auto state = StateOf({MakeSource(500, 200, 9, 10, 0), MakeSource(700, 200, 14, 5, 0)});
    const TLineEnergy e = EnergyAlong(*state, {0, 400, 1199, 400});
    // No fringes between different frequencies: A² is the sum of the own intensities exactly.
    EXPECT_NEAR(e.MeanIntensity, e.MeanOwnIntensity, e.MeanOwnIntensity * 1e-9);
    // 10² + 5² = 125. The ceiling is the same number, since amplitudes of different wavelengths
    // are squared before they are added; a shared wavelength would give 15² = 225.
    EXPECT_DOUBLE_EQ(e.MeanOwnIntensity, 125 * Unit * Unit);
    EXPECT_DOUBLE_EQ(e.GreatestIntensity, 125 * Unit * Unit);
}

TEST(LineEnergy, AWallsImagesCountAsWavesAndBeyondItNothing) {
    struct Case {
        const char* name;
        TWallEnd end;
        TSegment segment;
        // Expected own intensity in units of the lone source's: 2 where the image adds a wave of
        // equal amplitude, 1 without an image, 0 beyond the wall and on the fixed wall's own row.
        double ownTimesOne;
        bool images;
    };
    // A row wall at y = 300; the source above it, 100 px away.
    const Case cases[] = {
        {"fixed, in front of the wall", TWallEnd::Fixed, {0, 250, 1199, 250}, 2, true},
        {"free, in front of the wall", TWallEnd::Free, {0, 250, 1199, 250}, 2, true},
        {"absorbing, in front of the wall", TWallEnd::Absorbing, {0, 250, 1199, 250}, 1, false},
        {"fixed, beyond the wall", TWallEnd::Fixed, {0, 450, 1199, 450}, 0, true},
        {"fixed, along the wall itself", TWallEnd::Fixed, {0, 300, 1199, 300}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSource source = MakeSource(600, 200, 11, 8, 0);
        // The segment covers just columns 0 to 10, yet the samples run to column 1199 and are
        // expected to behave alike: the wall acts along the whole row.
        const auto state = StateOf({source}, TWall{{0, 300, 10, 300}, c.end});
        const TLineEnergy e = EnergyAlong(*state, c.segment);
        const double one = 64 * Unit * Unit;
        // Follows from the kind of wall end and not from where the line lies: it stays true beyond
        // the wall, where no wave arrives.
        EXPECT_EQ(e.WithImages, c.images);
        EXPECT_NEAR(e.MeanOwnIntensity, c.ownTimesOne * one, one * 1e-12);
        // Both means are 0 here, so the ratio below would be 0 / 0.
        if (c.ownTimesOne == 0) {
            EXPECT_EQ(e.MeanIntensity, 0);
        } else {
            // A line along the wall crosses the standing wave's bands.
            EXPECT_NEAR(e.MeanIntensity / e.MeanOwnIntensity, 1, 0.05);
        }
    }
}

TEST(LineEnergy, IsNothingWithoutSamplesOrSources) {
    const auto two = StateOf({MakeSource(100, 100, 10, 3, 0), MakeSource(200, 100, 10, 2, 0)});
    // The whole segment lies at negative coordinates, so no pixel is sampled, and the means have
    // to come out as 0 and not as a division by zero.
    const TLineEnergy off = EnergyAlong(*two, {-50, -10, -5, -40});
    EXPECT_EQ(off.Samples, 0u);
    EXPECT_EQ(off.MeanIntensity, 0);
    EXPECT_EQ(off.MeanOwnIntensity, 0);
    // Depends on the sources alone, (3 + 2)² = 25 units, so it is there even without samples.
    EXPECT_DOUBLE_EQ(off.GreatestIntensity, 25 * Unit * Unit);
    const auto none = StateOf({});
    const TLineEnergy empty = EnergyAlong(*none, {0, 10, 100, 10});
    // Pixels are sampled although there is no source; columns 0 to 100 make 101.
    EXPECT_EQ(empty.Samples, 101u);
    EXPECT_EQ(empty.MeanIntensity, 0);
    EXPECT_EQ(empty.MeanOwnIntensity, 0);
    EXPECT_EQ(empty.GreatestIntensity, 0);
}

}  // namespace
}  // namespace volnaris
