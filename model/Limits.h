#pragma once

#include <cstdint>

namespace volnaris {

/** An inclusive range of integers. */
struct TRange {
    std::int32_t Min;
    std::int32_t Max;

    constexpr bool Contains(std::int64_t v) const { return v >= Min && v <= Max; }
};

/** The table holds at most this many sources. */
inline constexpr int MaxSources = 5;
/** The displacement of one unit of amplitude; five sources of 10 stay within 16 bits. */
inline constexpr int UnitAmplitude = 655;
/** The largest visible field. */
inline constexpr int MaxFieldWidth = 2048;
inline constexpr int MaxFieldHeight = 1024;

// What the editors let a source be.
inline constexpr TRange CoordinateRange{-9999, 9999};
inline constexpr TRange WavelengthRange{4, 30};
inline constexpr TRange AmplitudeRange{1, 10};
inline constexpr TRange PhaseShiftRange{0, 360};

/** The frames a source may be switched on at, and the periods a pulse may last. */
inline constexpr TRange StartFrameRange{-10000000, 10000000};
inline constexpr TRange PulsePeriodsRange{1, 1000};

/** The damping slider's positions. */
inline constexpr TRange DampingPositionRange{0, 20};

/** The field of the window at its start size: its client area less the controls' margin. */
inline constexpr int StartFieldWidth = 334;
inline constexpr int StartFieldHeight = 256;

}  // namespace volnaris
