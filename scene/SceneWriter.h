#pragma once

#include <string>

#include "Scene.h"
#include "WriteResult.h"

namespace volnaris {

/**
 * The scene as the JSON text of a scene file: the keys in a fixed order, one source a line,
 * UTF-8 as it is. Title, description and selection are left out when the scene has none.
 */
std::string SceneText(const TScene& scene);

/**
 * Writes the scene file at `path` through the safe writer: the file is replaced whole or left as
 * it was. A scene that would not read back (a value out of range) is refused before anything is
 * written.
 */
WriteResult SaveSceneFile(const std::string& path, const TScene& scene);

}  // namespace volnaris
