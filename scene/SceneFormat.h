#pragma once

#include <cstddef>
#include <string_view>

#include "Limits.h"

namespace volnaris {

/** The value of "format" in every scene file. */
inline constexpr std::string_view SceneFormatName = "volnaris-scene";
/**
 * The versions this program reads: 1, and 2, which adds the screen line, the ruler, the wall and
 * the sources' switching on.
 */
inline constexpr TRange SceneFormatVersions{1, 2};
/**
 * The version a scene is written in: the first one whenever it is enough, so that a scene
 * without the new keys opens in the programs that read version 1 only.
 */
inline constexpr int SceneFormatVersion = SceneFormatVersions.Max;
/** The file name extension of scenes, with its dot. */
inline constexpr std::string_view SceneFileExtension = ".volnaris";

/**
 * The frames a scene file may hold. Opening a scene steps the phase frame by frame, as the
 * window does, at about 5 ns a step: ten million take some 50 ms. The window's animation, at
 * most 1000 frames a second, needs close to three hours to get that far.
 */
inline constexpr TRange SceneFrameRange{-10000000, 10000000};

/** Longest title and description, in characters (Unicode code points). */
inline constexpr int MaxSceneTitleLength = 100;
inline constexpr int MaxSceneDescriptionLength = 1000;

/** A scene is a few hundred bytes; anything much larger is not one. */
inline constexpr std::size_t MaxSceneFileBytes = 64 * 1024;

}  // namespace volnaris
