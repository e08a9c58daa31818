#pragma once

#include <set>
#include <string>

#include "RenderOptions.h"

namespace volnaris {

/**
 * With --scene: reads the scene file into o.scene. The options among --size, --frame, --damping,
 * --wall and --select that were given (named in `given`) override what the file says; --source is
 * refused beside it. Returns the message for stderr, or "" when all is well or there is no
 * --scene.
 */
std::string LoadSceneOption(RenderOptions& o, const std::set<std::string>& given);

/** With --save-scene: "" when the scene the options describe can be written to a scene file. */
std::string CheckSaveSceneOption(const RenderOptions& o);

}  // namespace volnaris
