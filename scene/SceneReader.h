#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Scene.h"
#include "SceneError.h"

namespace volnaris {

/** A scene, or why there is none. */
struct [[nodiscard]] SceneReadResult {
    std::optional<TScene> scene;
    SceneError error;  ///< meaningful only without a scene
};

/**
 * Reads a scene from the JSON text of a scene file, strictly: every key known, every value an
 * integer within the range the window's editors allow, at most MaxSources sources. `file` names
 * the text in the error.
 */
SceneReadResult ParseScene(std::string_view text, const std::string& file);

/** Reads the scene file at `path`; a folder, an unreadable or an oversized file is refused. */
SceneReadResult ReadSceneFile(const std::string& path);

}  // namespace volnaris
