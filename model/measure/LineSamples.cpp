/*
 * Samples the field pixel by pixel along a segment and finds where its amplitude peaks and dips.
 * SampleLine fills whole samples; the two displacement functions later overwrite only Displacement
 * in them, one by reading AmpGrid, the other by summing the waves itself. LineExtrema uses just
 * Step and Amplitude, so its result outlasts such an update.
 */
#include "LineSamples.h"

#include <algorithm>
#include <cmath>

#include "FieldMath.h"
#include "SegmentPixels.h"

namespace volnaris {
namespace {

// Neighbouring amplitudes closer than this share of the largest are one value: the phasor sum
// of a single wave is its amplitude only up to rounding, and that must not look like ripples.
constexpr double EqualShare = 1e-9;

bool inField(const TSimulationState& state, const TProbePoint& p) {
    return p.X >= 0 && p.Y >= 0 && p.X < state.FieldWidth && p.Y < state.FieldHeight;
}

}  // namespace

std::vector<TLineSample> SampleLine(const TSimulationState& state, const TSteadyWaves& waves,
                                    const TSegment& segment) {
    const std::vector<TProbePoint> pixels = SegmentPixels(segment);
    const double length = SegmentLength(segment);
    // SegmentPixels returns at least one pixel, so the unsigned subtraction cannot wrap; a
    // one-point segment gives 0 steps.
    const auto steps = static_cast<double>(pixels.size() - 1);
    std::vector<TLineSample> samples;
    samples.reserve(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const TProbePoint& p = pixels[i];
        // Must come before AmpGrid is read. The index still advances, so a skipped pixel leaves a
        // gap in Step, by which LineExtrema separates stretches.
        if (!inField(state, p)) {
            continue;
        }
        TLineSample sample;
        sample.Step = static_cast<int>(i);
        // From (0, 0) to (3, 4) the length is 5 in 4 steps, so pixel 2 gets S = 2.5.
        sample.S = steps == 0 ? 0 : length * static_cast<double>(i) / steps;
        sample.X = p.X;
        sample.Y = p.Y;
        sample.Displacement = state.AmpGrid(p.X, p.Y);
        sample.Amplitude = waves.AmplitudeAt(p.X, p.Y);
        sample.Reach = waves.ReachAt(p.X, p.Y);
        samples.push_back(sample);
    }
    return samples;
}

std::vector<TLineSample> SampleLine(const TSimulationState& state, const TSegment& segment) {
    return SampleLine(state, TSteadyWaves(state), segment);
}

void RefreshDisplacements(const TSimulationState& state, std::span<TLineSample> samples) {
    for (TLineSample& sample : samples) {
        sample.Displacement =
            inField(state, {sample.X, sample.Y}) ? state.AmpGrid(sample.X, sample.Y) : 0;
    }
}

void ComputeDisplacements(const TSimulationState& state, std::span<TLineSample> samples) {
    const TWaves waves = WavesOf(state);
    for (TLineSample& sample : samples) {
        sample.Displacement =
            inField(state, {sample.X, sample.Y})
                ? gridValue(waveSum(waves, state.Phase, state.Damping, sample.X, sample.Y))
                : 0;
    }
}

std::vector<TLineExtremum> LineExtrema(std::span<const TLineSample> samples) {
    double largest = 0;
    for (const TLineSample& s : samples) {
        largest = std::max(largest, std::abs(s.Amplitude));
    }
    // When every amplitude is 0 this is 0 too, and the strict comparison below still joins the
    // equal samples into one run.
    const double tolerance = largest * EqualShare;
    const auto differs = [&](std::size_t a, std::size_t b) {
        return std::abs(samples[a].Amplitude - samples[b].Amplitude) > tolerance;
    };

    struct Run {
        std::size_t First;
        std::size_t Last;
        bool StartsStretch;  ///< nothing known on its left
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool newStretch = i == 0 || samples[i].Step != samples[i - 1].Step + 1;
        if (newStretch || differs(i, i - 1)) {
            runs.push_back({i, i, newStretch});
        } else {
            runs.back().Last = i;
        }
    }

    std::vector<TLineExtremum> extrema;
    // Written as j + 1 < size() because runs may be empty, where size() - 1 would wrap.
    for (std::size_t j = 1; j + 1 < runs.size(); ++j) {
        const Run& run = runs[j];
        if (run.StartsStretch || runs[j + 1].StartsStretch) {
            continue;
        }
        const double here = samples[run.First].Amplitude;
        const double left = samples[run.First - 1].Amplitude;
        const double right = samples[run.Last + 1].Amplitude;
        // Each side is compared with the run's own end there, as values may drift within tolerance
        // along a run. Amplitudes 1, 3, 3, 2 give the run 1..2, higher than both sides: a maximum
        // with middle sample 1.
        if ((left < here) == (right < samples[run.Last].Amplitude)) {
            extrema.push_back({left < here, (run.First + run.Last) / 2, run.First, run.Last});
        }
    }
    return extrema;
}

}  // namespace volnaris
