// libFuzzer entry: any bytes as a scene file. The reader must answer with a scene or a refusal,
// never crash, throw or recurse, and a refusal must stay a short line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SceneFormat.h"
#include "SceneReader.h"

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool OneLine(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace volnaris;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SceneReadResult read = ParseScene(text, "fuzz.volnaris");
    if (read.scene) {
        const TScene& scene = *read.scene;
        Require(scene.Sources.size() <= static_cast<std::size_t>(MaxSources));
        Require(!scene.Selected || (*scene.Selected >= 1 &&
                                    *scene.Selected <= static_cast<int>(scene.Sources.size())));
        Require(DampingPositionRange.Contains(scene.DampingPosition));
        Require(SceneFrameRange.Contains(scene.Frame));
        Require(scene.FieldWidth >= 1 && scene.FieldWidth <= MaxFieldWidth);
        Require(scene.FieldHeight >= 1 && scene.FieldHeight <= MaxFieldHeight);
        Require(OneLine(scene.Title) && OneLine(scene.Description));
        return 0;
    }
    const SceneError& error = read.error;
    // Quoted keys and values are cut short; a key path holds at most MaxJsonDepth of them.
    Require(error.found.size() <= 40);
    Require(error.keyPath.size() <= 16 * 48);
    Require(error.detail.size() <= 200);
    Require(OneLine(error.message()));
    return 0;
}
