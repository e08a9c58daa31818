#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Scene.h"
#include "SceneError.h"

namespace volnaris {

/*
 * What the scene reader promises for any bytes at all: a scene within every limit of the window,
 * or a refusal that stays one short line. The fuzz target aborts on a broken promise; the tests
 * replay its corpus through the same checks.
 */

/** The first limit `scene` breaks, in words, or nothing. */
std::optional<std::string> BrokenSceneLimit(const TScene& scene);
/** The first way `error` is not one short line, in words, or nothing. */
std::optional<std::string> BrokenRefusalShape(const SceneError& error);
/** Reads `text` as a scene file and checks the scene or the refusal. */
std::optional<std::string> BrokenReaderPromise(std::string_view text);

}  // namespace volnaris
