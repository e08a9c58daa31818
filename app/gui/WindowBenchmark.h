#pragma once

#include <string>

#include "Scene.h"

namespace volnaris {

/** Medians over the frames of one run of the window benchmark. */
struct [[nodiscard]] WindowBenchmarkResult {
    int frames = 0;
    int fieldWidth = 0;
    int fieldHeight = 0;
    double renderMs = 0;  ///< RenderField inside DrawTimer
    double paintMs =
        0;  ///< from the end of the render until the frame and the bars were handed over
    double frameMs = 0;  ///< the whole frame
    bool soundAsked = false;
    bool soundPlayed = false;  ///< the sound played through every frame
    bool screenShown = false;  ///< the graph "Экран" was open, following the frames
};

class TMainForm;

/** Puts the scene's sources (their start and pulse too) and damping in through the window's
 * editors and buttons, as a user would. */
void EnterScene(TMainForm& form, const TScene& scene);

/**
 * Opens the window with its field at the scene's size (at least the window's smallest), enters
 * the scene's sources and damping through its controls, puts the pointer on the middle of the
 * field (and opens the point explorer there with `explorer`, and plays its sound with `sound`;
 * with `screen` a screen line is drawn across the middle of the field, its graph open),
 * and draws `frames` animation
 * frames back to back through DrawTimer, each painted as usual. Needs a running QApplication.
 */
WindowBenchmarkResult RunWindowBenchmark(const TScene& scene, int frames, bool explorer = false,
                                         bool sound = false, bool screen = false);

/** "window-benchmark frames N field WxH render-ms R paint-ms P frame-ms F fps S", and " sound"
 * when it played, " screen" when the graph "Экран" followed the frames. */
std::string FormatWindowBenchmark(const WindowBenchmarkResult& result);

}  // namespace volnaris
