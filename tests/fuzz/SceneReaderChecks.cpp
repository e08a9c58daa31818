/*
 * Turns the scene reader's promises into checks that return the first broken one as a phrase, or
 * nullopt when all hold. BrokenReaderPromise parses the text and follows one of two paths: a scene
 * goes to the limit checks, a refusal to the length and line checks. Both paths end in the shared
 * OneLine test, and no state is kept between calls.
 */
#include "SceneReaderChecks.h"

#include "SceneFormat.h"
#include "SceneJson.h"
#include "SceneReader.h"

namespace volnaris {
namespace {

bool OneLine(const std::string& text) {
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up, such as those of UTF-8 letters, from turning negative
        // where char is signed and being taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> BrokenSceneLimit(const TScene& scene) {
    const int count = static_cast<int>(scene.Sources.size());
    if (count > MaxSources) {
        return "more than " + std::to_string(MaxSources) + " sources";
    }
    // Selected counts from 1, so a scene without sources breaks this limit with whatever selection
    // it holds.
    if (scene.Selected && (*scene.Selected < 1 || *scene.Selected > count)) {
        return "the selected source is not one of the sources";
    }
    if (!DampingPositionRange.Contains(scene.DampingPosition)) {
        return "the damping is out of its range";
    }
    if (!SceneFrameRange.Contains(scene.Frame)) {
        return "the frame is out of its range";
    }
    if (scene.FieldWidth < 1 || scene.FieldWidth > MaxFieldWidth || scene.FieldHeight < 1 ||
        scene.FieldHeight > MaxFieldHeight) {
        return "the field is out of its range";
    }
    if (!OneLine(scene.Title) || !OneLine(scene.Description)) {
        return "the title or the description breaks a line";
    }
    return std::nullopt;
}

std::optional<std::string> BrokenRefusalShape(const SceneError& error) {
    // Quoted keys and values are cut short; a key path holds at most MaxJsonDepth of them.
    if (error.found.size() > 40) {
        return "the value found is not cut short";
    }
    if (error.keyPath.size() > MaxJsonDepth * 48) {
        return "the key path is longer than the deepest one";
    }
    if (error.detail.size() > 200) {
        return "the parser's phrase is too long";
    }
    if (!OneLine(error.message())) {
        return "the message breaks a line";
    }
    return std::nullopt;
}

std::optional<std::string> BrokenReaderPromise(std::string_view text) {
    const SceneReadResult read = ParseScene(text, "fuzz.volnaris");
    return read.scene ? BrokenSceneLimit(*read.scene) : BrokenRefusalShape(read.error);
}

}  // namespace volnaris
