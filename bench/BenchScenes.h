#pragma once

#include <memory>

#include "SimulationState.h"

namespace volnaris::bench {

/** The measured scenes: five sources inside the field, the same damped, five far outside. */
enum class Scene { Inside, InsideDamped, FarOutside };

/** The window's field at its start size. */
inline constexpr int kStartWidth = StartFieldWidth;
inline constexpr int kStartHeight = StartFieldHeight;

/** A scene on a width × height field, set up as the window leaves it before a frame. */
std::unique_ptr<TSimulationState> makeBenchScene(Scene scene, int width, int height);

/** The scene's name for benchmark labels. */
const char* sceneName(Scene scene);

}  // namespace volnaris::bench
