#pragma once

#include <cstdint>

#include "SimulationState.h"

namespace volnaris::fast {

/**
 * How many rows the kernels render into a tile before it goes into the column-first grid: a
 * tile starting at a multiple of it fills whole cache lines of the grid's columns.
 */
inline constexpr int kTileRows = 32;

/**
 * Copies rows y0..y0 + rows − 1 (rows ≤ kTileRows) of `tile`, whose row r holds `width`
 * values starting at tile + r·tileStride, into the grid's columns 0..width − 1.
 */
void StoreTileRows(const std::int16_t* tile, int tileStride, int width, int y0, int rows,
                   TAmpGrid& grid);

}  // namespace volnaris::fast
