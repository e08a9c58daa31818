#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RenderOptions.h"

namespace volnaris {

/** The files one run writes, in the order of its OutputSet, and which is which. */
struct OutputPlan {
    struct File {
        std::string option;  ///< the option that named it: "-o", "--grid", "--section-csv"
        std::string name;
        int frame = -1;  ///< its number in a PNG sequence, -1 for a file of its own
    };
    std::vector<File> files;
    std::optional<std::size_t> gif;
    std::optional<std::size_t> png;
    std::optional<std::size_t> grid;
    std::optional<std::size_t> section;
    std::optional<std::size_t> sceneFile;
    std::optional<std::size_t> wav;
    std::int64_t soundSamples = 0;          ///< the samples --wav holds
    std::optional<std::size_t> firstFrame;  ///< frame i of a PNG sequence is file firstFrame + i
    int frameCount = 1;
    bool colourPng = false;  ///< -o holds the picture with marks, three bytes a pixel
};

/** What the options ask to write; nothing for --benchmark, --help and --version. */
OutputPlan PlanOutputs(const RenderOptions& options);

/** How messages call file `index` of the plan: "-o", "--grid", "frame 3 of -o". */
std::string OutputLabel(const OutputPlan& plan, std::size_t index);

/**
 * Two files of the plan whose names are the same once "." and repeated slashes are set aside,
 * as a message for bad input; empty when every file has a name of its own.
 */
std::string FindNameClash(const OutputPlan& plan);

}  // namespace volnaris
