/*
 * Checks what is worked out for one point of the field: the phasors of the waves that arrive
 * there, how each stands to the selected source, and what the probe read in earlier frames. The
 * helpers build a small rendered simulation, with or without a wall, and a separate amplitude
 * formula serves as a reference. AnalysePoint is held to hand-counted path differences, to that
 * formula and to pixelSum. ProbeHistory is compared with frames stepped back, rendered and probed
 * one at a time, and ProbeTrace with readings collected as the frames advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <numbers>

#include "AmplitudeMap.h"
#include "Damping.h"
#include "FieldMath.h"
#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "PointAnalysis.h"
#include "ProbeHistory.h"
#include "Scene.h"

namespace volnaris {
namespace {

std::unique_ptr<TSimulationState> scene(std::vector<TSource> sources, int damping = 0,
                                        std::int64_t frame = 0) {
    TScene s;
    s.Sources = std::move(sources);
    s.DampingPosition = damping;
    s.Frame = frame;
    s.FieldWidth = 240;
    s.FieldHeight = 200;
    auto state = MakeSimulation(s);
    // Callers may probe the returned state straight away, so its field is drawn here for the frame
    // asked for.
    RenderField(*state);
    return state;
}

// The steady amplitude from its definition: each source a phasor h·655·e^(−rδ)·e^(i(2πr/λ − Δφ)),
// the phasors of one wavelength summed, the powers of the wavelengths added.
double SteadyAmplitudeByDefinition(const TSimulationState& state, TProbePoint p) {
    std::map<int, std::complex<double>> groups;
    // Slots run from 1 to SourceCount. Keying the map by wavelength keeps apart the waves that
    // must not be summed as phasors.
    for (int k = 1; k <= state.SourceCount; ++k) {
        const TSource& s = state.Sources[k];
        const double r = std::hypot(p.X - s.X, p.Y - s.Y);
        // An amplitude of 10 without damping gives 6550, the number the tests below expect.
        const double a = s.Amp * 655.0 * std::exp(-r * state.Damping);
        groups[s.Len] +=
            std::polar(a, 2 * std::numbers::pi * r / s.Len - s.Phi * std::numbers::pi / 180);
    }
    double power = 0;
    for (const auto& [len, sum] : groups) {
        power += std::norm(sum);
    }
    return std::sqrt(power);
}

// Two in-phase sources 40 px apart on row 100, λ 12; the second (selected) is at (140, 100).
std::vector<TSource> pair(int phi2 = 0, int len2 = 12) {
    return {MakeSource(100, 100, 12, 10, 0), MakeSource(140, 100, len2, 10, phi2)};
}

TEST(PointAnalysis, PathDifferenceOfOneAndAHalfWavesIsAntiphaseAndAtRest) {
    const auto state = scene(pair());
    // 29 px from the first source, 11 px from the second: 18 px, 1.5 λ.
    const TPointAnalysis a = AnalysePoint(*state, {129, 100});
    // The last source in the list comes out selected, and path and phase differences are measured
    // against it.
    ASSERT_EQ(a.Selected, 2);
    ASSERT_EQ(a.Sources.size(), 2u);
    const TSourceAtPoint& first = a.Sources[0];
    EXPECT_EQ(first.Slot, 1);
    EXPECT_DOUBLE_EQ(first.Distance, 29);
    EXPECT_NEAR(first.DistanceWaves, 29.0 / 12, 1e-12);
    EXPECT_DOUBLE_EQ(first.Amplitude, 6550);
    EXPECT_DOUBLE_EQ(first.PathDifference, 18);
    EXPECT_DOUBLE_EQ(first.PathDifferenceWaves, 1.5);
    // 1.5 waves are 540°, and the difference is given modulo 360.
    EXPECT_NEAR(first.PhaseDifference, 180, 1e-9);
    EXPECT_EQ(first.Relation, TPhaseRelation::Antiphase);
    const TSourceAtPoint& second = a.Sources[1];
    EXPECT_DOUBLE_EQ(second.Distance, 11);
    // The selected source is compared with itself, so its own row shows no difference.
    EXPECT_DOUBLE_EQ(second.PathDifference, 0);
    EXPECT_NEAR(second.PhaseDifference, 0, 1e-9);
    EXPECT_EQ(second.Relation, TPhaseRelation::InPhase);

    // Equal amplitudes in antiphase cancel up to rounding, which the tolerance allows for.
    EXPECT_NEAR(a.SteadyAmplitude, 0, 1e-6);
    EXPECT_EQ(a.Place, TPatternPlace::Minimum);
}

TEST(PointAnalysis, PhaseDifferenceCountsPathAndShiftAsTheWaveFormulaDoes) {
    struct Case {
        int phi1;
        int phi2;
        TProbePoint point;
        double degrees;
        TPhaseRelation relation;
        TPatternPlace place;
    };
    // On the bisector the paths are equal; at (123, 100) the first source's path is 6 px
    // (half a wave) longer. A larger shift of the first source delays its wave.
    const Case cases[] = {
        {0, 0, {120, 40}, 0, TPhaseRelation::InPhase, TPatternPlace::Maximum},
        {0, 180, {120, 40}, 180, TPhaseRelation::Antiphase, TPatternPlace::Minimum},
        {0, 90, {120, 40}, 90, TPhaseRelation::Other, TPatternPlace::Between},
        {90, 0, {120, 40}, 270, TPhaseRelation::Other, TPatternPlace::Between},
        {0, 0, {123, 100}, 180, TPhaseRelation::Antiphase, TPatternPlace::Minimum},
        {0, 180, {123, 100}, 0, TPhaseRelation::InPhase, TPatternPlace::Maximum},
        {0, 0, {124, 100}, 240, TPhaseRelation::Other, TPatternPlace::Between},
        {355, 0, {120, 40}, 5, TPhaseRelation::InPhase, TPatternPlace::Maximum},
        {0, 190, {120, 40}, 190, TPhaseRelation::Antiphase, TPatternPlace::Minimum},
        {0, 191, {120, 40}, 191, TPhaseRelation::Other, TPatternPlace::Minimum},
    };
    for (const Case& c : cases) {
        const auto state =
            scene({MakeSource(100, 100, 12, 10, c.phi1), MakeSource(140, 100, 12, 10, c.phi2)});
        const TPointAnalysis a = AnalysePoint(*state, c.point);
        const std::string what = std::to_string(c.phi1) + "/" + std::to_string(c.phi2) + " at " +
                                 std::to_string(c.point.X) + "," + std::to_string(c.point.Y);
        EXPECT_NEAR(a.Sources[0].PhaseDifference, c.degrees, 1e-6) << what;
        EXPECT_EQ(a.Sources[0].Relation, c.relation) << what;
        EXPECT_EQ(a.Place, c.place) << what;
    }
}

TEST(PointAnalysis, AnotherWavelengthIsAnotherFrequency) {
    const auto state = scene(pair(0, 16));
    const TPointAnalysis a = AnalysePoint(*state, {120, 40});
    EXPECT_EQ(a.Sources[0].Relation, TPhaseRelation::OtherFrequency);
    EXPECT_FALSE(a.Sources[0].SameWavelength);
    // (120, 40) lies on the bisector, so the path difference is 0 although the wavelengths differ.
    EXPECT_DOUBLE_EQ(a.Sources[0].PathDifferenceWaves, 0);
    EXPECT_EQ(a.Place, TPatternPlace::NoInterference);
    // Only the selected source's wavelength goes into the resultant.
    EXPECT_NEAR(std::hypot(a.ResultantRe, a.ResultantIm), 6550, 1e-6);
    // The steady amplitude takes in both wavelengths by their powers: √(6550² + 6550²).
    EXPECT_NEAR(a.SteadyAmplitude, 6550 * std::sqrt(2.0), 1e-6);

    auto three = scene({MakeSource(100, 100, 12, 10, 0), MakeSource(140, 100, 16, 10, 0),
                        MakeSource(60, 100, 12, 10, 0)});
    // The point is 20 columns from both sources of wavelength 12, which meet in phase there. The
    // source of wavelength 16 does not keep it from being a maximum.
    EXPECT_EQ(AnalysePoint(*three, {80, 30}).Place, TPatternPlace::Maximum);
}

TEST(PointAnalysis, PhasorSumIsTheSteadyAmplitudeAndItsRealPartTheDisplacement) {
    // Within each scene the sources share one wavelength, so the resultant, which covers the
    // selected wavelength alone, stands for the whole field. The third scene includes a source far
    // off the field, at column −300.
    const std::vector<std::vector<TSource>> scenes = {
        pair(),
        pair(137),
        {MakeSource(20, 30, 9, 10, 0), MakeSource(200, 40, 9, 6, 250),
         MakeSource(90, 190, 9, 3, 90), MakeSource(-300, 80, 9, 8, 10),
         MakeSource(120, 100, 9, 1, 359)},
    };
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        for (int damping : {0, 11}) {
            // The steady amplitude must not depend on the frame, while the real part has to follow
            // it. Frame −40 lies before the start.
            for (std::int64_t frame : {0, 1, 13, -40}) {
                const auto state = scene(scenes[i], damping, frame);
                for (const TProbePoint p :
                     {TProbePoint{0, 0}, {120, 40}, {129, 100}, {233, 187}, {57, 141}}) {
                    const TPointAnalysis a = AnalysePoint(*state, p);
                    const std::string what = "scene " + std::to_string(i) + " damping " +
                                             std::to_string(damping) + " frame " +
                                             std::to_string(frame);
                    // The tolerances scale with the greatest amplitude and not with the expected
                    // value, which can be close to zero where waves cancel.
                    EXPECT_NEAR(std::hypot(a.ResultantRe, a.ResultantIm), a.SteadyAmplitude,
                                1e-6 * state->MaxAmplitude)
                        << what;
                    EXPECT_NEAR(a.ResultantRe, pixelSum(*state, p.X, p.Y),
                                1e-6 * state->MaxAmplitude)
                        << what;
                    EXPECT_NEAR(a.SteadyAmplitude, SteadyAmplitudeByDefinition(*state, p),
                                1e-9 * state->MaxAmplitude)
                        << what;
                }
            }
        }
    }
}

// One source above a wall along row 140 of the field (its image 80 px below it), and a second of
// another wavelength; the first selected.
std::unique_ptr<TSimulationState> walled(TWallEnd end, int damping = 0, std::int64_t frame = 0) {
    auto state =
        scene({MakeSource(100, 100, 12, 10, 30), MakeSource(180, 60, 16, 6, 0)}, damping, frame);
    state->Wall = TWall{TSegment{0, 140, 239, 140}, end};
    // Replaces the default choice of the last source, so that the rows are measured against the
    // source of wavelength 12, whose image has the same wavelength.
    state->SelIndex = 1;
    // scene() drew the field before the wall was there, so it is drawn again with the wall in
    // place.
    RenderField(*state);
    return state;
}

TEST(PointAnalysis, EachImageIsARowOfItsOwnAfterTheSources) {
    for (const TWallEnd end : {TWallEnd::Fixed, TWallEnd::Free}) {
        const auto state = walled(end);
        const TPointAnalysis a = AnalysePoint(*state, {130, 80});
        // Two sources and an image of each. The images follow in the order of their sources, so
        // row 2 belongs to slot 1 and row 3 to slot 2.
        ASSERT_EQ(a.Sources.size(), 4u);
        const TSourceAtPoint& image = a.Sources[2];
        EXPECT_FALSE(a.Sources[0].Image);
        EXPECT_FALSE(a.Sources[1].Image);
        EXPECT_TRUE(image.Image);
        EXPECT_TRUE(a.Sources[3].Image);
        EXPECT_EQ(image.Slot, 1);
        EXPECT_EQ(a.Sources[3].Slot, 2);
        EXPECT_EQ(image.Inverted, end == TWallEnd::Fixed);
        // The image of (100, 100) in row 140 stands at (100, 180): the reflected path.
        EXPECT_DOUBLE_EQ(image.Distance, std::sqrt(30.0 * 30 + 100 * 100));
        EXPECT_DOUBLE_EQ(image.Amplitude, 6550);
        EXPECT_DOUBLE_EQ(image.PathDifference, image.Distance - std::sqrt(30.0 * 30 + 20 * 20));
        // Its own phase shift is the source's; a fixed end turns it over, half a turn more.
        const double expected = std::fmod(
            360 * image.PathDifference / 12 + (end == TWallEnd::Fixed ? 180 : 0) + 720, 360.0);
        // The path difference √10900 − √1300 ≈ 68.35 px is about 5.70 waves, which leaves roughly
        // 250° for the free end and 70° for the fixed one. The source's own shift of 30 drops out,
        // since its image carries it too.
        EXPECT_NEAR(image.PhaseDifference, expected, 1e-9);
        EXPECT_EQ(a.Sources[3].Relation, TPhaseRelation::OtherFrequency);
    }
}

TEST(PointAnalysis, WithAWallThePhasorsStillSumToTheDisplacementAndBeyondItAllRests) {
    for (const TWallEnd end : {TWallEnd::Fixed, TWallEnd::Free, TWallEnd::Absorbing}) {
        for (const int damping : {0, 11}) {
            for (const std::int64_t frame : {0, 7}) {
                const auto state = walled(end, damping, frame);
                const std::string what = "end " + std::to_string(static_cast<int>(end)) +
                                         " damping " + std::to_string(damping) + " frame " +
                                         std::to_string(frame);
                // The selected wavelength's phasors: the source and its image, nothing else.
                for (const TProbePoint p : {TProbePoint{130, 80}, {20, 139}, {200, 10}}) {
                    const TPointAnalysis a = AnalysePoint(*state, p);
                    double re = 0;
                    for (const TSourceAtPoint& at : a.Sources) {
                        // Adds up the rows of both wavelengths. ResultantRe would leave out the
                        // source of wavelength 16 and its image, while pixelSum includes them.
                        re += at.PhasorRe;
                    }
                    EXPECT_NEAR(re, pixelSum(*state, p.X, p.Y), 1e-6 * state->MaxAmplitude) << what;
                    // An absorbing end sends nothing back, so there are no image rows.
                    EXPECT_EQ(a.Sources.size(), end == TWallEnd::Absorbing ? 2u : 4u) << what;
                }
                // Rows 141 and 199 lie behind the wall in row 140, with both sources on the other
                // side.
                for (const TProbePoint p : {TProbePoint{130, 141}, {10, 199}}) {
                    const TPointAnalysis a = AnalysePoint(*state, p);
                    for (const TSourceAtPoint& at : a.Sources) {
                        // Exactly 0, with no tolerance: no wave arrives behind the wall, so there
                        // is nothing to round.
                        EXPECT_EQ(at.Amplitude, 0) << what;
                        EXPECT_EQ(at.PhasorRe, 0) << what;
                    }
                    EXPECT_EQ(pixelSum(*state, p.X, p.Y), 0) << what;
                    EXPECT_EQ(a.Place, TPatternPlace::NoInterference) << what;
                }
            }
        }
    }
}

TEST(PointAnalysis, NothingToAnalyseWithoutASelection) {
    auto state = scene(pair());
    // −1 means that no source is selected, and without one there is nothing to measure differences
    // against.
    state->SelIndex = -1;
    const TPointAnalysis a = AnalysePoint(*state, {10, 10});
    EXPECT_EQ(a.Selected, -1);
    EXPECT_TRUE(a.Sources.empty());
    // An empty scene has no source to select and gives the same answer as a cleared selection.
    EXPECT_EQ(AnalysePoint(*scene({}), {10, 10}).Selected, -1);
}

TEST(ProbeHistory, EachEntryIsWhatTheProbeReadInThatFrame) {
    auto state = scene({MakeSource(50, 60, 12, 10, 0), MakeSource(180, 90, 7, 4, 90),
                        MakeSource(120, -30, 16, 9, 200)},
                       8, 25);
    const TProbeValues now = ProbeValues(*state, {77, 91});
    // Ordered from oldest to newest and ending with the frame on show: entry 239 is now, entry 238
    // one frame back. It has to be taken before the loop below moves the phase.
    const std::vector<TProbeValues> history = ProbeHistory(*state, {77, 91}, 240);
    ASSERT_EQ(history.size(), 240u);
    EXPECT_EQ(history.back().All, now.All);
    EXPECT_EQ(history.back().Sel, now.Sel);
    // Frames back, rendered and probed one by one.
    for (int back = 1; back <= 30; ++back) {
        StepPhaseBack(*state);
        // Each step back is rendered before it is probed, so that the reading belongs to that
        // frame.
        RenderField(*state);
        const TProbeValues then = ProbeValues(*state, {77, 91});
        EXPECT_EQ(history[239 - back].All, then.All) << back;
        EXPECT_EQ(history[239 - back].Sel, then.Sel) << back;
    }
    // A point at rest would satisfy the comparisons above with one constant value, so the history
    // must be seen to change.
    int changes = 0;
    for (std::size_t i = 1; i < history.size(); ++i) {
        changes += history[i].All != history[i - 1].All;
    }
    EXPECT_GT(changes, 100) << "the point oscillates";
}

TEST(ProbeHistory, ReadsZeroWhereTheProbeDoes) {
    auto state = scene(pair());
    // Just outside the 240 × 200 field: left of it, right of it and below it.
    for (const TProbePoint p : {TProbePoint{-1, 5}, {240, 5}, {5, 200}}) {
        for (const TProbeValues& v : ProbeHistory(*state, p, 10)) {
            EXPECT_EQ(v.All, 0);
            EXPECT_EQ(v.Sel, 0);
        }
    }
    // With no selection even a point inside the field reads 0.
    state->SelIndex = -1;
    EXPECT_EQ(ProbeHistory(*state, {10, 10}, 3)[2].All, 0);
}

bool Same(const std::vector<TProbeValues>& a, const std::vector<TProbeValues>& b) {
    // Passing both end iterators makes lists of different length unequal; the values are compared
    // exactly, without a tolerance.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TProbeValues& x, const TProbeValues& y) {
                          return x.All == y.All && x.Sel == y.Sel;
                      });
}

TEST(ProbeTrace, KeepsWhatTheProbeReadInEachFrameShownAndStartsAgainOnAnyOtherChange) {
    auto state = scene({MakeSource(50, 60, 12, 10, 0), MakeSource(180, 90, 7, 4, 90)}, 5);
    const TProbePoint p{77, 91};
    TProbeTrace trace(40);
    // With no frame seen yet, the trace starts out filled with the computed history.
    EXPECT_TRUE(Same(trace.Update(*state, p), ProbeHistory(*state, p, 40)));

    // The test's own record, which begins with those 40 entries and gains one probe reading for
    // each frame.
    std::vector<TProbeValues> seen(trace.Update(*state, p));
    for (int frame = 0; frame < 60; ++frame) {
        // Alternates the animation step and the button step. Both move one frame ahead, so the
        // trace has to carry on after either.
        if (frame % 2 == 0) {
            AdvancePhase(*state);
        } else {
            StepPhaseForward(*state);
        }
        RenderField(*state);
        seen.push_back(ProbeValues(*state, p));
        const std::vector<TProbeValues>& kept = trace.Update(*state, p);
        ASSERT_EQ(kept.size(), 40u);
        // Once 40 frames have passed, nothing of the initial history is left and the trace
        // consists of collected readings alone.
        EXPECT_TRUE(Same(kept, {seen.end() - 40, seen.end()})) << "frame " << frame;
    }
    // A second update within one frame must not add an entry.
    EXPECT_TRUE(Same(trace.Update(*state, p), {seen.end() - 40, seen.end()})) << "same frame";

    // Going back does not lead to the next frame, so the trace is filled afresh from the history;
    // the same holds for a move to another point.
    StepPhaseBack(*state);
    EXPECT_TRUE(Same(trace.Update(*state, p), ProbeHistory(*state, p, 40)));
    EXPECT_TRUE(Same(trace.Update(*state, {10, 150}), ProbeHistory(*state, {10, 150}, 40)));
    SetDampingPosition(*state, 12);
    // The phase moves exactly one frame ahead, as in the loop above, so the changed damping is the
    // one sign that the old entries no longer fit.
    AdvancePhase(*state);
    EXPECT_TRUE(Same(trace.Update(*state, {10, 150}), ProbeHistory(*state, {10, 150}, 40)));
    state->SelIndex = 1;
    // Again a plain step ahead, this time with another source selected, which the trace has to
    // notice by itself.
    AdvancePhase(*state);
    EXPECT_TRUE(Same(trace.Update(*state, {10, 150}), ProbeHistory(*state, {10, 150}, 40)));
}

TEST(ProbeHistory, FrameNumberCountsStepsFromTheStart) {
    for (std::int64_t frames : {0, 1, 37, -5, 100000}) {
        TSimulationState state;
        // A new state begins at frame 0, and a negative number of steps counts back from there.
        StepFrames(state, frames);
        EXPECT_EQ(FrameNumber(state.Phase), frames);
    }
}

}  // namespace
}  // namespace volnaris
