/*
 * Runs the renderer's entry point inside the test process and builds argument lists for it.
 * `OptionsOf` turns a scene into options, `with` appends further ones, and `render` passes the
 * list to `RenderMain` with string streams for output and errors, then returns their text together
 * with the status.
 */
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "RenderCommand.h"
#include "Scene.h"

namespace volnaris::testing {

/** What one in-process run of volnaris-render returned and printed. */
struct RenderRun {
    int status;
    std::string out;
    std::string err;
};

inline RenderRun render(const std::vector<std::string>& args, bool errIsTerminal = false,
                        const RenderSystem& system = {}) {
    std::ostringstream out, err;
    const int status = RenderMain(args, out, err, errIsTerminal, system);
    return {status, out.str(), err.str()};
}

/** args followed by more. */
inline std::vector<std::string> with(std::vector<std::string> args,
                                     std::initializer_list<std::string> more) {
    // `args` is the function's own copy, so a list shared by several tests stays as it was.
    args.insert(args.end(), more);
    return args;
}

/** The scene spelt out as volnaris-render's options. */
inline std::vector<std::string> OptionsOf(const TScene& scene) {
    std::vector<std::string> args = {
        "--size",    std::to_string(scene.FieldWidth) + "x" + std::to_string(scene.FieldHeight),
        "--damping", std::to_string(scene.DampingPosition),
        "--frame",   std::to_string(scene.Frame)};
    for (const TSource& s : scene.Sources) {
        std::string source = std::to_string(s.X) + "," + std::to_string(s.Y) + "," +
                             std::to_string(s.Len) + "," + std::to_string(s.Amp) + "," +
                             std::to_string(s.Phi);
        // The fields are told apart by position, so a start is written whenever periods follow:
        // with no start and 3 periods the text ends in ",0,3". A start that is set to 0 is written
        // too.
        if (s.Start || s.Periods != 0) {
            source.append(",").append(std::to_string(s.Start.value_or(0)));
        }
        if (s.Periods != 0) {
            source.append(",").append(std::to_string(s.Periods));
        }
        args.insert(args.end(), {"--source", source});
    }
    if (scene.Wall) {
        const TSegment& l = scene.Wall->Line;
        // An end other than fixed or free is spelt "absorbing".
        const char* end = scene.Wall->End == TWallEnd::Fixed  ? "fixed"
                          : scene.Wall->End == TWallEnd::Free ? "free"
                                                              : "absorbing";
        args.insert(args.end(),
                    {"--wall", std::to_string(l.X1) + "," + std::to_string(l.Y1) + "," +
                                   std::to_string(l.X2) + "," + std::to_string(l.Y2) + "," + end});
    }
    // An empty scene has nothing to select, so the option is left out.
    if (!scene.Sources.empty()) {
        args.insert(args.end(), {"--select", std::to_string(SelectionOf(scene))});
    }
    return args;
}

}  // namespace volnaris::testing
