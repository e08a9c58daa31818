#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SafeFileWriter.h"
#include "SimulationState.h"

namespace volnaris {

/** The field's AmpGrid as signed 16-bit little-endian values, row by row from the top. */
std::vector<std::uint8_t> amplitudeGridBytes(const TSimulationState& state);

/** Writes amplitudeGridBytes to path, replacing it only when complete. */
WriteResult saveAmplitudeGrid(const std::string& path, const TSimulationState& state);

}  // namespace volnaris
