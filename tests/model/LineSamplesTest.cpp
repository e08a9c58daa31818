/*
 * Holds the samples taken along a segment to the other ways of reading the same field: the
 * rendered grid, the point probe, the steady waves and the amplitude map. The tests of refreshed
 * and computed displacements step the phase, and for them it matters whether RenderField runs
 * before or after the call. The rest feeds hand-made amplitude lists and one real line between two
 * sources to LineExtrema, with small helpers that turn amplitudes into samples and extrema into
 * comparable values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AmplitudeMap.h"
#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "PointProbe.h"
#include "Scene.h"
#include "ThreeSourceScene.h"
#include "measure/LineSamples.h"
#include "measure/SegmentPixels.h"

namespace volnaris {
namespace {

using testing::RenderedScene;
using testing::ThreeSourceScene;

TEST(LineSamples, EqualTheGridTheProbeAndTheAmplitudeMapAtEveryPixel) {
    const auto state = RenderedScene(ThreeSourceScene());
    GrayImage map(240, 200);
    RenderAmplitudeMap(*state, map);
    const TSteadyWaves waves(*state);
    struct Case {
        const char* name;
        TSegment segment;
    };
    const Case cases[] = {
        {"horizontal", {10, 100, 230, 100}},
        {"horizontal backwards", {230, 57, 3, 57}},
        {"vertical", {120, 0, 120, 199}},
        {"diagonal", {0, 0, 199, 199}},
        {"steep", {40, 190, 70, 5}},
        {"shallow", {5, 20, 235, 61}},
        {"through a source", {60, 90, 100, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TLineSample> samples = SampleLine(*state, c.segment);
        const std::vector<TProbePoint> pixels = SegmentPixels(c.segment);
        // SegmentPixels gets no field size, so the counts agree because each segment here lies
        // inside the 240 × 200 pixels. The loop indexes both lists together and needs them equally
        // long.
        ASSERT_EQ(samples.size(), pixels.size());
        // One step fewer than pixels. The diagonal has 200 pixels and so 199 steps of √2 each,
        // which puts its last sample at the segment's full length.
        const double steps = static_cast<double>(pixels.size() - 1);
        const double length = std::hypot(c.segment.X2 - c.segment.X1, c.segment.Y2 - c.segment.Y1);
        int moving = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const TLineSample& s = samples[i];
            ASSERT_EQ(s.Step, static_cast<int>(i));
            ASSERT_EQ(s.X, pixels[i].X);
            ASSERT_EQ(s.Y, pixels[i].Y);
            EXPECT_DOUBLE_EQ(s.S, length * static_cast<double>(i) / steps);
            EXPECT_EQ(s.Displacement, state->AmpGrid(s.X, s.Y));
            EXPECT_EQ(s.Displacement / state->SourceCount, ProbeValues(*state, {s.X, s.Y}).All);
            EXPECT_EQ(s.Amplitude, waves.AmplitudeAt(s.X, s.Y));
            EXPECT_EQ(AmplitudeGray(s.Amplitude, state->MaxAmplitude), map.pixel(s.X, s.Y));
            moving += s.Displacement != 0 ? 1 : 0;
        }
        // Guards against comparing zeros with zeros: more than half the samples must be displaced
        // for the equalities above to mean anything.
        EXPECT_GT(moving, static_cast<int>(samples.size()) / 2);
    }
}

TEST(LineSamples, LeaveOutThePixelsOffTheFieldAndKeepTheirDistances) {
    const auto state = RenderedScene(ThreeSourceScene());
    // The segment has 281 pixels, of which columns 0 to 239 are on the field. Steps count from the
    // segment's own start at −20, so column 0 is step 20 and column 239 lies at distance 259.
    const std::vector<TLineSample> samples = SampleLine(*state, {-20, 50, 260, 50});
    ASSERT_EQ(samples.size(), 240u);
    EXPECT_EQ(samples.front().X, 0);
    EXPECT_EQ(samples.front().Step, 20);
    EXPECT_DOUBLE_EQ(samples.front().S, 20);
    EXPECT_EQ(samples.back().X, 239);
    EXPECT_DOUBLE_EQ(samples.back().S, 259);
    EXPECT_TRUE(SampleLine(*state, {-30, -5, 300, -1}).empty());
}

TEST(LineSamples, RefreshReadsTheNewFrameAndKeepsTheAmplitudes) {
    auto state = RenderedScene(ThreeSourceScene());
    std::vector<TLineSample> samples = SampleLine(*state, {0, 0, 239, 150});
    StepFrames(*state, 5);
    // The render has to follow the phase steps, because the refresh reads the frame that was drawn
    // last.
    RenderField(*state);
    const std::vector<TLineSample> fresh = SampleLine(*state, {0, 0, 239, 150});
    // The refresh works in place, so the old values are copied first.
    const std::vector<TLineSample> before = samples;
    RefreshDisplacements(*state, samples);
    ASSERT_EQ(samples.size(), fresh.size());
    int changed = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].Displacement, fresh[i].Displacement);
        EXPECT_EQ(samples[i].Amplitude, fresh[i].Amplitude);
        EXPECT_EQ(samples[i].S, before[i].S);
        changed += samples[i].Displacement != before[i].Displacement ? 1 : 0;
    }
    // Shows that the five frames really altered the line; otherwise a refresh that did nothing
    // would pass.
    EXPECT_GT(changed, 100);
}

TEST(LineSamples, ComputedDisplacementsAreWhatTheRenderWrites) {
    auto state = RenderedScene(ThreeSourceScene());
    std::vector<TLineSample> samples = SampleLine(*state, {-10, 190, 239, 3});
    StepFrames(*state, 7);
    // Runs while the grid still holds the frame from before the seven steps, so a match with the
    // later render cannot come from reading the grid.
    ComputeDisplacements(*state, samples);
    RenderField(*state);
    ASSERT_FALSE(samples.empty());
    for (const TLineSample& s : samples) {
        ASSERT_EQ(s.Displacement, state->AmpGrid(s.X, s.Y)) << s.X << ";" << s.Y;
    }
}

TEST(LineSamples, ReachIsTheSumOfEachWavelengthsOwnAmplitude) {
    const auto state = RenderedScene(ThreeSourceScene());
    // Each wavelength's sources alone, in their order: their amplitude is that group's.
    TScene twelve;
    twelve.Sources = {state->Sources[1], state->Sources[2]};
    TScene seventeen;
    seventeen.Sources = {state->Sources[3]};
    // The single-wavelength scenes need the damping and field size of the scene they are compared
    // with, or their amplitudes would differ for other reasons.
    for (TScene* scene : {&twelve, &seventeen}) {
        scene->DampingPosition = 3;
        scene->FieldWidth = 240;
        scene->FieldHeight = 200;
    }
    const TSteadyWaves first(*MakeSimulation(twelve));
    const TSteadyWaves second(*MakeSimulation(seventeen));
    int beyond = 0;
    for (const TLineSample& s : SampleLine(*state, {0, 30, 239, 170})) {
        const double a = first.AmplitudeAt(s.X, s.Y);
        const double b = second.AmplitudeAt(s.X, s.Y);
        // The reach is what both wavelengths give when their crests coincide, the amplitude the
        // root of their added powers: for a = 3 and b = 4 they are 7 and 5.
        EXPECT_DOUBLE_EQ(s.Reach, a + b);
        EXPECT_DOUBLE_EQ(s.Amplitude, std::sqrt(a * a + b * b));
        // Reach and amplitude differ most where a = b, by a factor of √2, and agree where one wave
        // vanishes. Counting samples above 1.2 makes sure that both wavelengths matter somewhere
        // on the line.
        beyond += s.Reach > s.Amplitude * 1.2 ? 1 : 0;
    }
    EXPECT_GT(beyond, 10);
    // One wavelength: the reach is the amplitude to the bit.
    for (const TLineSample& s : SampleLine(*MakeSimulation(twelve), {0, 30, 239, 170})) {
        ASSERT_EQ(s.Reach, s.Amplitude);
    }
}

/** Samples holding only these amplitudes, one step apart unless `steps` says otherwise. */
std::vector<TLineSample> withAmplitudes(const std::vector<double>& amplitudes,
                                        std::vector<int> steps = {}) {
    std::vector<TLineSample> samples(amplitudes.size());
    for (std::size_t i = 0; i < amplitudes.size(); ++i) {
        samples[i].Amplitude = amplitudes[i];
        // When given, `steps` needs an entry for each amplitude.
        samples[i].Step = steps.empty() ? static_cast<int>(i) : steps[i];
    }
    return samples;
}

struct Found {
    bool maximum;
    std::size_t sample, first, last;
    // Lets EXPECT_EQ compare whole vectors of results, order included.
    bool operator==(const Found&) const = default;
};

std::vector<Found> found(const std::vector<TLineSample>& samples) {
    std::vector<Found> result;
    for (const TLineExtremum& e : LineExtrema(samples)) {
        result.push_back({e.Maximum, e.Sample, e.First, e.Last});
    }
    return result;
}

TEST(LineExtrema, PeaksValleysAndPlateausCountOnceAndTheEndsNever) {
    using F = std::vector<Found>;
    struct Case {
        const char* name;
        std::vector<double> amplitudes;
        std::vector<int> steps;
        F expected;
    };
    // The numbers in an expected entry are sample indices: the one reported, then the first and
    // last of its plateau. The plateau top spans 2 to 4 and is reported at 3; the even bottom
    // spans 1 to 4 and is reported at 2, the middle rounded down. In the gap case the steps jump
    // from 1 to 5, so the first 3 has no neighbour on its right and counts as an end, which leaves
    // just the peak at index 3.
    const Case cases[] = {
        {"peak and valley",
         {5, 3, 1, 4, 6, 2, 3},
         {},
         F{{false, 2, 2, 2}, {true, 4, 4, 4}, {false, 5, 5, 5}}},
        {"plateau top", {1, 2, 3, 3, 3, 2}, {}, F{{true, 3, 2, 4}}},
        {"even plateau bottom", {4, 0, 0, 0, 0, 4}, {}, F{{false, 2, 1, 4}}},
        {"a step is no extremum", {1, 2, 2, 3}, {}, F{}},
        {"rising ends", {0, 1, 2, 3}, {}, F{}},
        {"ends are unknown", {9, 1, 9}, {}, F{{false, 1, 1, 1}}},
        {"rounding is not a ripple", {6550, 6550 + 1e-9, 6550 - 2e-9, 6550, 6550 + 1e-9}, {}, F{}},
        {"a gap splits", {1, 3, 1, 3, 1}, {0, 1, 5, 6, 7}, F{{true, 3, 3, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(found(withAmplitudes(c.amplitudes, c.steps)), c.expected) << c.name;
    }
}

TEST(LineExtrema, FindTheMinimaAndMaximaOfTwoInPhaseSourcesOnTheirAxis) {
    TScene scene;
    scene.Sources = {MakeSource(100, 100, 12, 10, 0), MakeSource(140, 100, 12, 10, 0)};
    scene.FieldWidth = 240;
    scene.FieldHeight = 200;
    const auto state = MakeSimulation(scene);
    // Starts and stops one pixel outside the outermost maxima, 102 and 138, because an end sample
    // is not reported.
    const std::vector<TLineSample> samples = SampleLine(*state, {101, 100, 139, 100});
    std::vector<int> minima;
    std::vector<int> maxima;
    for (const TLineExtremum& e : LineExtrema(samples)) {
        (e.Maximum ? maxima : minima).push_back(samples[e.Sample].X);
    }
    // Path difference 240 − 2x: half-odd multiples of 12 at 105, 111, …; whole ones between.
    EXPECT_EQ(minima, (std::vector<int>{105, 111, 117, 123, 129, 135}));
    // At 108 the paths differ by 24 = 2 · 12, at 105 by 30 = 2.5 · 12.
    EXPECT_EQ(maxima, (std::vector<int>{102, 108, 114, 120, 126, 132, 138}));
}

}  // namespace
}  // namespace volnaris
