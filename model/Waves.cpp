/*
 * Builds the list of waves a frame is summed from, sources in the medium first and their mirror
 * images after them, and decides where a timed source is heard. Sounding tests one squared
 * distance, while SoundingRange gives the same answer as bounds: heard when Inner < d² ≤ Outer.
 */
#include "Waves.h"

#include <algorithm>

#include "PhaseClock.h"

namespace volnaris {

TWaves WavesOf(std::span<const TSource> sources, const std::optional<TWall>& wall,
               long double phase) {
    TWaves waves;
    // A wall whose two ends coincide has no direction and is treated as no wall.
    waves.Walled = wall.has_value() && IsWallLine(wall->Line);
    if (waves.Walled) {
        waves.Line = wall->Line;
        waves.Side = MediumSide(waves.Line, sources);
        waves.LineAtRest = wall->End == TWallEnd::Fixed;
    }
    const int count = std::min(static_cast<int>(sources.size()), MaxSources);
    for (int k = 0; k < count; ++k) {
        const TSource& s = sources[static_cast<std::size_t>(k)];
        if (waves.InMediumAt(s.X, s.Y)) {
            // k + 1 keeps the source's place in the given list even when earlier ones are skipped:
            // if the second of three is beyond the wall, the items carry 1 and 3.
            waves.Items[static_cast<std::size_t>(waves.Count++)] = {s, false, false, k + 1};
            waves.Timed = waves.Timed || IsTimed(s);
        }
    }
    if (waves.Walled && wall->End != TWallEnd::Absorbing) {
        // Count grows inside the loop, so the number of real sources is fixed first; otherwise
        // images would be mirrored again without end.
        const int own = waves.Count;
        for (int k = 0; k < own; ++k) {
            TWave image = waves.Items[static_cast<std::size_t>(k)];
            const TImagePoint at = MirrorPoint(waves.Line, image.Source.X, image.Source.Y);
            image.Source.X = at.X;
            image.Source.Y = at.Y;
            image.Inverted = wall->End == TWallEnd::Fixed;
            image.Image = true;
            waves.Items[static_cast<std::size_t>(waves.Count++)] = image;
        }
    }
    if (waves.Timed) {
        waves.Elapsed = FrameNumber(phase);
    }
    return waves;
}

TWaves WavesOf(const TSimulationState& state) {
    const int count = std::clamp(state.SourceCount, 0, MaxSources);
    return WavesOf(
        std::span<const TSource>(state.Sources.data() + 1, static_cast<std::size_t>(count)),
        state.Wall, state.Phase);
}

namespace {

// Beyond this many frames a front or a tail is far past any distance of the field, and the
// squares below stay within 64 bits.
constexpr std::int64_t RunLimit = std::int64_t{1} << 31;

/** Frames since the front left, and since the tail left (negative while it has not). */
struct TRuns {
    std::int64_t Front = 0;
    std::int64_t Tail = -1;
};

TRuns RunsOf(const TSource& s, std::int64_t elapsed) {
    // The clamp keeps the subtraction of Start from overflowing for extreme frame numbers.
    const std::int64_t since = std::clamp(elapsed, -RunLimit * 1024, RunLimit * 1024) -
                               static_cast<std::int64_t>(s.Start.value_or(0));
    TRuns runs;
    runs.Front = std::min(since, RunLimit);
    if (s.Periods > 0) {
        // A period lasts 2λ frames: with λ = 10 and 3 periods the tail leaves 60 frames after the
        // front. At 100 frames since the start the runs are 100 and 40, so the source is heard
        // beyond 20 pixels and up to 50.
        runs.Tail = std::min(since - 2 * std::int64_t{s.Periods} * s.Len, RunLimit);
    }
    return runs;
}

}  // namespace

bool Sounding(const TSource& s, std::int64_t squared, std::int64_t elapsed) {
    if (!IsTimed(s)) {
        return true;
    }
    const TRuns runs = RunsOf(s, elapsed);
    // Fronts cover half a pixel a frame, so d ≤ run / 2 is tested as 4d² ≤ run², in whole numbers
    // without a root. The sign is checked first, since squaring would hide it.
    if (runs.Front < 0 || 4 * squared > runs.Front * runs.Front) {
        return false;
    }
    return !(runs.Tail >= 0 && runs.Tail * runs.Tail >= 4 * squared);
}

TSoundingRange SoundingRange(const TSource& s, std::int64_t elapsed) {
    const TRuns runs = RunsOf(s, elapsed);
    TSoundingRange range;
    // d² is whole, so 4d² ≤ run² exactly when d² ≤ ⌊run² / 4⌋.
    range.Outer = runs.Front < 0 ? -1 : runs.Front * runs.Front / 4;
    // -1 lies below every squared distance, so without a departed tail nothing near the source is
    // silenced.
    range.Inner = runs.Tail < 0 ? -1 : runs.Tail * runs.Tail / 4;
    return range;
}

}  // namespace volnaris
