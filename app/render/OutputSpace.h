#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OutputPlan.h"
#include "OutputSet.h"
#include "SimulationState.h"

namespace volnaris {

/** Bytes free for new files in `folder`, or nothing when the system cannot tell. */
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::string& folder)>;

/** statvfs: the blocks available to ordinary users, as df shows them. */
std::optional<std::uint64_t> SystemFreeSpace(const std::string& folder);

/** Per file of the plan, the most bytes it can take, whatever the pictures are. */
std::vector<std::uint64_t> UpperSizes(const OutputPlan& plan, int width, int height);

/**
 * Per file of the plan, the bytes it will take if every frame encodes as the first one does;
 * the state holds the first frame, rendered. Frames of one scene differ only in phase, so they
 * compress alike.
 */
std::vector<std::uint64_t> MeasuredSizes(const OutputPlan& plan, const TSimulationState& state);

struct SpaceShortage {
    std::string folder;
    std::uint64_t needed = 0;
    std::uint64_t available = 0;
};

/**
 * The first file system on which the set's files (sizes[i] for file i, each rounded up to whole
 * blocks) would not fit; nothing when they fit or the free space is unknown.
 */
std::optional<SpaceShortage> FindSpaceShortage(const OutputSet& set,
                                               const std::vector<std::uint64_t>& sizes,
                                               const FreeSpaceProbe& freeSpace);

/** "250.3 GB", "812 bytes": decimal units, one decimal from kB on. */
std::string FormatBytes(std::uint64_t bytes);

}  // namespace volnaris
