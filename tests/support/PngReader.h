#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace volnaris::testing {

/** What a minimal independent PNG reader found in a file. */
struct DecodedPng {
    std::string error;  // empty when the file was read completely
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = -1;
    int colourType = -1;
    int compression = -1;
    int filterMethod = -1;
    int interlace = -1;
    int idatCount = 0;
    std::set<int> filtersUsed;
    std::vector<std::uint8_t> pixels;  // width × height gray bytes, row by row
};

/** Reads an 8-bit gray PNG, checking the signature, chunk order and every CRC. */
DecodedPng readGrayPng(std::span<const std::uint8_t> file);

/** Rebuilds one row from its filtered bytes, as a PNG decoder does. */
void unfilterRow(int filter, const std::uint8_t* residues, const std::uint8_t* prior, int width,
                 std::uint8_t* row);

}  // namespace volnaris::testing
