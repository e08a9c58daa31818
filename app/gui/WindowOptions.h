#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Scene.h"

namespace volnaris {

/** What the window was asked to do from its command line. */
struct WindowOptions {
    /** Frames of the window benchmark; 0 for the ordinary window. */
    int benchmarkFrames = 0;
    /** The benchmark's field, sources, wall and damping, as volnaris-render reads them. */
    TScene scene;
    /** A scene file to open in the window, as the desktop starts it: "volnaris FILE.volnaris". */
    std::string sceneFile;
    /** The benchmark runs with the point explorer open on the middle of the field. */
    bool explorer = false;
    /** The benchmark runs with "Слушать точку" on, playing the middle of the field. */
    bool sound = false;
    /** The benchmark runs with a screen line across the middle of the field and its graph open. */
    bool screen = false;
};

/** The options, or a one-line message for stderr. */
struct WindowParse {
    std::optional<WindowOptions> options;
    std::string error;
};

WindowParse ParseWindowArgs(const std::vector<std::string>& args);

/** The text of --help. */
std::string WindowUsage();

}  // namespace volnaris
