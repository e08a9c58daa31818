#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AmplitudeMap.h"
#include "FrameNamePattern.h"
#include "Scene.h"
#include "SimulationState.h"
#include "measure/Segment.h"
#include "sound/SoundScene.h"

namespace volnaris {

/** Frames a second of a GIF when --fps is not given. */
inline constexpr int DefaultFps = 25;
/** How long the sound of --wav lasts when --seconds is not given. */
inline constexpr int DefaultSoundMilliseconds = 5000;
/** What --seconds allows, in milliseconds. */
inline constexpr TRange SoundMillisecondsRange{100, 60000};

/** The samples of a sound lasting `milliseconds`. */
constexpr std::int64_t SoundSampleCount(int milliseconds) {
    return static_cast<std::int64_t>(milliseconds) * SoundSampleRate / 1000;
}

/** What --marks draws over the picture of -o. */
struct MarkList {
    bool sources = false;  ///< the numbered rings around the sources
    bool lines = false;    ///< the lines of maxima and minima of the selected source
    bool section = false;  ///< the --section line
    bool ruler = false;    ///< the --ruler segment
};

/** Everything volnaris-render was asked to do. */
struct RenderOptions {
    /// The sources, field, damping, frame and selection; the field defaults to the window's.
    TScene scene;
    std::string scenePath;      ///< --scene: the scene to start from
    std::string saveScenePath;  ///< --save-scene: where to write the scene described
    std::string pngPath;
    /// What -o draws: the frame's displacement, or the steady amplitude map.
    TFieldView view = TFieldView::Displacement;
    std::string gridPath;
    std::vector<TProbePoint> probes;
    /// --section: the screen line whose samples --section-csv writes, as given.
    std::optional<TSegment> section;
    std::string sectionText;
    std::string sectionCsvPath;
    /// --marks: -o writes the picture in colour with these drawn over it, as the window does.
    std::optional<MarkList> marks;
    /// --ruler: the ruler that --marks ruler draws, as given.
    std::optional<TSegment> ruler;
    std::string rulerText;
    int benchmarkFrames = 0;
    /// Frames to write from `frame` on; with --frames period, the period of the sources.
    int frameCount = 1;
    bool framesGiven = false;
    bool wholePeriod = false;
    std::string gifPath;
    std::optional<int> fps;
    bool quiet = false;
    /// Where PNG frames go when --frames or --animate is given; -o read as a pattern with --frames.
    std::optional<FrameNamePattern> pngFrames;
    bool reference = false;
    /// --listen: the point whose sound --wav holds.
    std::optional<TProbePoint> listen;
    /// --seconds: how long the sound lasts, in whole milliseconds.
    int soundMilliseconds = DefaultSoundMilliseconds;
    bool secondsGiven = false;
    std::string wavPath;
    bool help = false;
    bool version = false;
};

/** The outcome of reading the command line: the options, or a one-line message for stderr. */
struct [[nodiscard]] ParseOutcome {
    std::optional<RenderOptions> options;
    std::string error;
};

ParseOutcome ParseRenderOptions(const std::vector<std::string>& args);

/** The text of --help. */
std::string RenderUsage();

}  // namespace volnaris
