/*
 * Merges a scene file with the command line and checks the frame number before a scene is saved.
 * LoadSceneOption has to run before CheckSaveSceneOption, since the frame to check may come from
 * the file. Both report a problem as a message and success as an empty string.
 */
#include "SceneOptions.h"

#include "SceneFormat.h"
#include "SceneReader.h"

namespace volnaris {

std::string LoadSceneOption(RenderOptions& o, const std::set<std::string>& given) {
    if (o.scenePath.empty()) {
        return {};
    }
    if (!o.scene.Sources.empty()) {
        return "volnaris-render: --source cannot go with --scene: the sources come from the scene "
               "file; edit them there, or leave out --scene";
    }
    SceneReadResult read = ReadSceneFile(o.scenePath);
    if (!read.scene) {
        return "volnaris-render: " + read.error.message();
    }
    TScene scene = std::move(*read.scene);
    // The scene in the options holds defaults too, so only `given` tells a typed --size from a
    // default one.
    if (given.contains("--size")) {
        scene.FieldWidth = o.scene.FieldWidth;
        scene.FieldHeight = o.scene.FieldHeight;
    }
    if (given.contains("--damping")) {
        scene.DampingPosition = o.scene.DampingPosition;
    }
    if (given.contains("--frame")) {
        scene.Frame = o.scene.Frame;
    }
    if (given.contains("--wall")) {
        scene.Wall = o.scene.Wall;
    }
    if (given.contains("--select")) {
        scene.Selected = o.scene.Selected;
    }
    // Replaced only now, after the last error return, so a failed load leaves `o` untouched.
    o.scene = std::move(scene);
    return {};
}

std::string CheckSaveSceneOption(const RenderOptions& o) {
    if (!o.saveScenePath.empty() && !SceneFrameRange.Contains(o.scene.Frame)) {
        return "volnaris-render: --save-scene: frame " + std::to_string(o.scene.Frame) +
               " cannot be kept in a scene file; it holds frames in " +
               std::to_string(SceneFrameRange.Min) + ".." + std::to_string(SceneFrameRange.Max);
    }
    return {};
}

}  // namespace volnaris
