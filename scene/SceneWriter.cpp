/*
 * Builds the JSON text of a scene by hand and writes it to disk only once the reader has accepted
 * it. Small helpers turn values into numbers, quoted pairs and one-line objects, and SceneText
 * gathers one entry per top-level key before joining them. SaveSceneFile then passes that text
 * through ParseScene and on to the atomic writer. No state is kept between calls.
 */
#include "SceneWriter.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "SafeFileWriter.h"
#include "SceneFormat.h"
#include "SceneJson.h"
#include "SceneReader.h"

namespace volnaris {
namespace {

// The value is pasted in as raw JSON: a string must already have gone through JsonQuoted, while
// numbers, objects and arrays go in as they are.
std::string Pair(std::string_view key, const std::string& value) {
    return JsonQuoted(key) + ": " + value;
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

/** {"a": 1, "b": 2} on one line. */
std::string InlineObject(const std::vector<std::string>& pairs) {
    std::string text = "{";
    for (const std::string& pair : pairs) {
        // Once a pair is in, the text is longer than the opening brace, so the separator precedes
        // each pair but the first. An empty list gives "{}".
        text.append(text.size() > 1 ? ", " : "").append(pair);
    }
    return text + "}";
}

std::string SourceText(const TSource& s) {
    std::vector<std::string> pairs = {
        Pair("x", Number(s.X)), Pair("y", Number(s.Y)), Pair("wavelength", Number(s.Len)),
        Pair("amplitude", Number(s.Amp)), Pair("phase", Number(s.Phi))};
    // The test is for presence, not for the value: a start of 0 is still written.
    if (s.Start) {
        pairs.push_back(Pair("start", Number(*s.Start)));
    }
    if (s.Periods != 0) {
        pairs.push_back(Pair("pulse", Number(s.Periods)));
    }
    return InlineObject(pairs);
}

std::string WallText(const TWall& w) {
    // Any end other than Fixed or Free is written as 0.
    const int reflection = w.End == TWallEnd::Fixed ? -1 : (w.End == TWallEnd::Free ? 1 : 0);
    return InlineObject({Pair("x1", Number(w.Line.X1)), Pair("y1", Number(w.Line.Y1)),
                         Pair("x2", Number(w.Line.X2)), Pair("y2", Number(w.Line.Y2)),
                         Pair("reflection", Number(reflection))});
}

std::string SegmentText(const TSegment& s) {
    return InlineObject({Pair("x1", Number(s.X1)), Pair("y1", Number(s.Y1)),
                         Pair("x2", Number(s.X2)), Pair("y2", Number(s.Y2))});
}

// Picks the version from what the scene uses. Two sources without start or pulse give
// SceneFormatVersions.Min; setting Periods to 3 on one of them, or adding a ruler, raises it to
// SceneFormatVersion.
int VersionFor(const TScene& scene) {
    const bool timed = std::any_of(scene.Sources.begin(), scene.Sources.end(),
                                   [](const TSource& s) { return s.Start || s.Periods != 0; });
    return scene.ScreenLine || scene.Ruler || scene.Wall || timed ? SceneFormatVersion
                                                                  : SceneFormatVersions.Min;
}

}  // namespace

std::string SceneText(const TScene& scene) {
    std::vector<std::string> lines = {Pair("format", JsonQuoted(SceneFormatName)),
                                      Pair("version", Number(VersionFor(scene)))};
    if (!scene.Title.empty()) {
        lines.push_back(Pair("title", JsonQuoted(scene.Title)));
    }
    if (!scene.Description.empty()) {
        lines.push_back(Pair("description", JsonQuoted(scene.Description)));
    }
    std::string sources = "[";
    for (std::size_t i = 0; i < scene.Sources.size(); ++i) {
        sources += (i == 0 ? "\n    " : ",\n    ") + SourceText(scene.Sources[i]);
    }
    // An empty list closes on the same line as "[]"; otherwise the bracket gets its own line,
    // indented like the key.
    sources += scene.Sources.empty() ? "]" : "\n  ]";
    lines.push_back(Pair("sources", sources));
    if (scene.Selected) {
        lines.push_back(Pair("selected", Number(*scene.Selected)));
    }
    lines.push_back(Pair("damping", Number(scene.DampingPosition)));
    lines.push_back(Pair("frame", Number(scene.Frame)));
    lines.push_back(Pair("field", InlineObject({Pair("width", Number(scene.FieldWidth)),
                                                Pair("height", Number(scene.FieldHeight))})));
    if (scene.ScreenLine) {
        lines.push_back(Pair("screenLine", SegmentText(*scene.ScreenLine)));
    }
    if (scene.Ruler) {
        lines.push_back(Pair("ruler", SegmentText(*scene.Ruler)));
    }
    if (scene.Wall) {
        lines.push_back(Pair("wall", WallText(*scene.Wall)));
    }
    std::string text = "{\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // JSON allows no comma after the last entry. The list is never empty, since format and
        // version are put in unconditionally.
        text += "  " + lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
    }
    return text + "}\n";
}

WriteResult SaveSceneFile(const std::string& path, const TScene& scene) {
    const std::string text = SceneText(scene);
    // What is written must open again; the reader is the one judge of that.
    if (const SceneReadResult back = ParseScene(text, path); !back.scene) {
        return WriteResult::contentFailure(
            path, "the scene cannot be saved: " + back.error.problemText());
    }
    // The bytes are a view into the local text, not a copy, so the text has to outlive the write
    // call.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteFileAtomically(path, std::span<const std::uint8_t>(bytes, text.size()));
}

}  // namespace volnaris
