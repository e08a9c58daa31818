/*
 * Turns a row-by-row tile of 16-bit values into the column-first grid. Blocks of eight by eight
 * are transposed in registers and stored a column at a time; scalar loops then copy what the
 * blocks leave, first the rows below the last full group, then the columns at the right.
 */
#include "GridTiles.h"

#include <emmintrin.h>

namespace volnaris::fast {

namespace {

// Transposes an 8 × 8 block of 16-bit values: row r of `in` becomes column r of `out`.
void transpose8x8(const __m128i in[8], __m128i out[8]) {
    const __m128i a0 = _mm_unpacklo_epi16(in[0], in[1]);
    const __m128i a1 = _mm_unpacklo_epi16(in[2], in[3]);
    const __m128i a2 = _mm_unpacklo_epi16(in[4], in[5]);
    const __m128i a3 = _mm_unpacklo_epi16(in[6], in[7]);
    const __m128i a4 = _mm_unpackhi_epi16(in[0], in[1]);
    const __m128i a5 = _mm_unpackhi_epi16(in[2], in[3]);
    const __m128i a6 = _mm_unpackhi_epi16(in[4], in[5]);
    const __m128i a7 = _mm_unpackhi_epi16(in[6], in[7]);
    // b0 now holds columns 0 and 1 of rows 0 to 3, b1 the same columns of rows 4 to 7; joining
    // their halves completes each column.
    const __m128i b0 = _mm_unpacklo_epi32(a0, a1);
    const __m128i b1 = _mm_unpacklo_epi32(a2, a3);
    const __m128i b2 = _mm_unpackhi_epi32(a0, a1);
    const __m128i b3 = _mm_unpackhi_epi32(a2, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a5);
    const __m128i b5 = _mm_unpacklo_epi32(a6, a7);
    const __m128i b6 = _mm_unpackhi_epi32(a4, a5);
    const __m128i b7 = _mm_unpackhi_epi32(a6, a7);
    out[0] = _mm_unpacklo_epi64(b0, b1);
    out[1] = _mm_unpackhi_epi64(b0, b1);
    out[2] = _mm_unpacklo_epi64(b2, b3);
    out[3] = _mm_unpackhi_epi64(b2, b3);
    out[4] = _mm_unpacklo_epi64(b4, b5);
    out[5] = _mm_unpackhi_epi64(b4, b5);
    out[6] = _mm_unpacklo_epi64(b6, b7);
    out[7] = _mm_unpackhi_epi64(b6, b7);
}

}  // namespace

void StoreTileRows(const std::int16_t* tile, int tileStride, int width, int y0, int rows,
                   TAmpGrid& grid) {
    static_assert(kTileRows % 8 == 0 && kTileRows * sizeof(std::int16_t) == TAmpGrid::LineBytes);
    // Groups of eight rows, eight columns at a time: each column's group is one 16-byte store,
    // and a whole tile's four stores fill one cache line of the column.
    const int groups = rows / 8;
    int x = 0;
    for (; x + 8 <= width && groups > 0; x += 8) {
        __m128i out[kTileRows / 8][8];
        for (int g = 0; g < groups; ++g) {
            __m128i in[8];
            for (int r = 0; r < 8; ++r) {
                in[r] = _mm_loadu_si128(
                    reinterpret_cast<const __m128i*>(tile + (8 * g + r) * tileStride + x));
            }
            transpose8x8(in, out[g]);
        }
        for (int c = 0; c < 8; ++c) {
            auto* column = reinterpret_cast<__m128i*>(grid.column(x + c) + y0);
            for (int g = 0; g < groups; ++g) {
                // Unaligned, as y0 need not be a multiple of eight.
                _mm_storeu_si128(column + g, out[g][c]);
            }
        }
    }
    // With 20 rows, groups is 2 and rows 16 to 19 are copied here. Below eight rows x is still 0,
    // so this loop copies nothing and the next takes every column.
    for (int r = 8 * groups; r < rows; ++r) {
        for (int c = 0; c < x; ++c) {
            grid(c, y0 + r) = tile[r * tileStride + c];
        }
    }
    // At width 803 the blocks stop at x = 800, leaving three columns to copy over all their rows.
    for (; x < width; ++x) {
        for (int r = 0; r < rows; ++r) {
            grid(x, y0 + r) = tile[r * tileStride + x];
        }
    }
}

}  // namespace volnaris::fast
