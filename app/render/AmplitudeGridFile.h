#pragma once

#include <cstdint>
#include <vector>

#include "SimulationState.h"

namespace volnaris {

/** The field's AmpGrid as signed 16-bit little-endian values, row by row from the top. */
std::vector<std::uint8_t> AmplitudeGridBytes(const TSimulationState& state);

}  // namespace volnaris
