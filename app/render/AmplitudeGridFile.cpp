/*
 * Lays the amplitude grid out as raw bytes in memory, two for each field point and with no header.
 */
#include "AmplitudeGridFile.h"

namespace volnaris {

std::vector<std::uint8_t> AmplitudeGridBytes(const TSimulationState& state) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(state.FieldWidth) * state.FieldHeight * 2);
    for (int y = 0; y < state.FieldHeight; ++y) {
        for (int x = 0; x < state.FieldWidth; ++x) {
            // The unsigned type keeps the bit pattern of negative values: -2 becomes 0xFFFE and is
            // stored as FE, FF.
            const auto v = static_cast<std::uint16_t>(state.AmpGrid(x, y));
            bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    }
    return bytes;
}

}  // namespace volnaris
