#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "SimulationState.h"

namespace volnaris {

/** One wave the field is summed from: a source of the table, or a source's mirror image. */
struct TWave {
    TSource Source;         ///< centred where the wave starts; an image keeps its source's rest
    bool Inverted = false;  ///< an image in a fixed end: its displacement negated
    bool Image = false;
    int Slot = 0;  ///< the table slot of the source it comes from
};

/**
 * The waves of a state: without a wall its sources in slot order. With one, the sources on the
 * medium's side (a source beyond the wall sends nothing into the medium and has no image there),
 * then, unless the wall absorbs, their images in the same order.
 */
struct TWaves {
    std::array<TWave, 2 * MaxSources> Items{};
    int Count = 0;
    bool Walled = false;
    TSegment Line;
    int Side = 1;              ///< the medium's side of Line, as WallSide signs it
    bool LineAtRest = false;   ///< a fixed end: the line's own pixels are the wall's
    bool Timed = false;        ///< some wave is switched on at a frame or sent as a pulse
    std::int64_t Elapsed = 0;  ///< the frame of the state's phase, when Timed

    /** Whether field point (x, y) belongs to the medium: always without a wall. */
    bool InMediumAt(std::int64_t x, std::int64_t y) const {
        return !Walled || InMedium(Line, Side, LineAtRest, x, y);
    }
};

/** The waves of `sources` and `wall` in the frame of `phase`. */
TWaves WavesOf(std::span<const TSource> sources, const std::optional<TWall>& wall,
               long double phase);

/** The waves of the state's frame. */
TWaves WavesOf(const TSimulationState& state);

/** Whether a source's wave runs at all: it is switched on at a frame or sent as a pulse. */
inline bool IsTimed(const TSource& s) {
    return s.Start.has_value() || s.Periods > 0;
}

/**
 * Whether the wave of source s is passing squared distance d² from its centre `elapsed` frames
 * from the start. Its front leaves at frame Start and runs half a pixel a frame, λ pixels in its
 * period of 2λ frames: it has reached r while r ≤ (elapsed − Start) / 2. A pulse's tail leaves
 * Periods periods later, and the wave has passed r once r ≤ (elapsed − Start − 2λ·Periods) / 2.
 * Decided on the exact distance, in integers.
 */
bool Sounding(const TSource& s, std::int64_t squared, std::int64_t elapsed);

/**
 * The squared distances within which source s sounds `elapsed` frames from the start: it does
 * exactly where Inner < d² ≤ Outer (Inner is −1 while the whole pulse has not left).
 */
struct TSoundingRange {
    std::int64_t Inner = -1;
    std::int64_t Outer = 0;
};
TSoundingRange SoundingRange(const TSource& s, std::int64_t elapsed);

}  // namespace volnaris
