#pragma once

#include <memory>
#include <vector>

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

/**
 * Scenes where strong damping leaves every wave almost nothing, so that sums crowd mid-gray,
 * each beside its undamped twin: the damped one must not take much longer.
 */
struct DampedScene {
    const char* name;
    enum class Sources { FarOutside, CornerSource, SourceFarLeft } sources;
    int width;
    int height;
    int dampingPosition;
};

/** The damped scenes and their twins. */
const std::vector<DampedScene>& dampedScenes();

/** A damped scene set up as the window leaves it before a frame. */
std::unique_ptr<TSimulationState> makeDampedScene(const DampedScene& scene);

}  // namespace volnaris::bench
