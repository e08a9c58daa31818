#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "AlignedAllocator.h"
#include "ExtendedConstants.h"
#include "GrayImage.h"
#include "Limits.h"
#include "Wall.h"

namespace volnaris {

/** One point source of circular waves. */
struct TSource {
    std::int32_t X = 0;    ///< column in field pixels, may lie outside the field
    std::int32_t Y = 0;    ///< row in field pixels, may lie outside the field
    std::int8_t Len = 0;   ///< wavelength λ in pixels
    std::int8_t Amp = 0;   ///< amplitude h in units of UnitAmplitude
    std::int16_t Phi = 0;  ///< phase shift Δφ in degrees
    /// The frame it is switched on at (its front leaves it then); without one it has always run.
    std::optional<std::int32_t> Start;
    /// Periods it sends from Start (frame 0 without one) before falling silent; 0: it keeps on.
    std::int32_t Periods = 0;

    bool operator==(const TSource&) const = default;
};

/** A source from plain integers, as the editors and the command line hand them over. */
constexpr TSource MakeSource(std::int32_t x, std::int32_t y, int len, int amp, int phi) {
    TSource s;
    s.X = x;
    s.Y = y;
    s.Len = static_cast<std::int8_t>(len);
    s.Amp = static_cast<std::int8_t>(amp);
    s.Phi = static_cast<std::int16_t>(phi);
    return s;
}

/** Rounded summed displacements of the last frame, column first: [column 0..2048][row 0..1024]. */
class TAmpGrid {
public:
    static constexpr int Columns = MaxFieldWidth + 1;
    static constexpr int Rows = MaxFieldHeight + 1;
    /**
     * Cells from one column to the next: whole cache lines, so that 32 rows starting at a
     * multiple of 32 fill one line, and an odd number of them, so that the columns do not all
     * fall into the same few cache sets.
     */
    static constexpr int ColumnStride = 1056;
    /** The alignment of column 0, and so of every column. */
    static constexpr std::size_t LineBytes = 64;
    static_assert(ColumnStride >= Rows && ColumnStride * sizeof(std::int16_t) % LineBytes == 0);

    TAmpGrid() : cells_(static_cast<std::size_t>(Columns) * ColumnStride, 0) {}

    std::int16_t& operator()(int x, int y) { return cells_[index(x, y)]; }
    std::int16_t operator()(int x, int y) const { return cells_[index(x, y)]; }
    /** Column x's rows, contiguous. */
    std::int16_t* column(int x) { return cells_.data() + index(x, 0); }

private:
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(x) * ColumnStride + static_cast<std::size_t>(y);
    }
    std::vector<std::int16_t, AlignedAllocator<std::int16_t, LineBytes>> cells_;
};

/** A point of the field, in pixels from its top-left corner. */
struct TProbePoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

/** The whole simulation: the source table, the field, the clock and the last frame. */
struct TSimulationState {
    /// Slots 1..MaxSources; slot 0 is never used so that slot numbers match the list's.
    std::array<TSource, MaxSources + 1> Sources{};
    std::int32_t SourceCount = 0;
    std::int32_t SelIndex = -1;
    std::int32_t FieldWidth = 383;  ///< until the window's first resize sets the real size
    std::int32_t FieldHeight = 383;
    std::int32_t MaxAmplitude = 1;
    long double Phase = PhaseStart;
    double Damping = 0;
    /** The reflecting wall, when one stands in the field. */
    std::optional<TWall> Wall;
    TAmpGrid AmpGrid;
    GrayImage FieldImage{MaxFieldWidth, MaxFieldHeight};
};

}  // namespace volnaris
