/*
 * Turns a problem found in a scene file into English text that says what is wrong and, where it
 * can, what was expected. message() puts the file and position in front of problemText(), which
 * picks a sentence by the kind of problem and draws on Expected() and JoinKeys() for the details.
 * The limits and names quoted come from shared constants, so the text follows when they change.
 */
#include "SceneError.h"

#include <system_error>

#include "SceneFormat.h"
#include "SceneJson.h"

namespace volnaris {
namespace {

std::string RangeText(TRange range) {
    return std::to_string(range.Min) + ".." + std::to_string(range.Max);
}

// Has no default label, so a compiler can warn about a kind without a text; the empty string after
// the switch covers values outside the enum.
std::string Expected(const SceneExpectation& e) {
    switch (e.kind) {
        case SceneValueKind::Object:
            return "a JSON object { ... }";
        case SceneValueKind::Array:
            return "a JSON array [ ... ]";
        case SceneValueKind::Integer:
            return "an integer in " + RangeText(e.range);
        case SceneValueKind::SourceNumber:
            // With no sources the range would read 1..0, so this case gets its own words.
            return e.range.Max == 0 ? "no selection: the scene has no sources"
                                    : "a source number in 1.." + std::to_string(e.range.Max) +
                                          " (the number of sources)";
        case SceneValueKind::Text:
            return "text of at most " + std::to_string(e.range.Max) +
                   " characters without control characters such as line breaks";
        case SceneValueKind::FormatName:
            return std::string("\"").append(SceneFormatName).append("\"");
        case SceneValueKind::Version:
            // Names just the two ends of the range, so the wording suits two neighbouring
            // versions.
            return std::to_string(SceneFormatVersions.Min) + " or " +
                   std::to_string(SceneFormatVersions.Max) + ", the versions this program reads";
    }
    return {};
}

}  // namespace

std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) {
        // The separator goes before each key but the first: a and b give "a, b", and an empty list
        // gives an empty string.
        joined += (joined.empty() ? "" : ", ") + key;
    }
    return joined;
}

std::string SceneError::message() const {
    std::string place = "scene \"" + file + "\"";
    // A line of 0 stands for no known position, and the column is then left out as well.
    if (line > 0) {
        place += ", line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    return place + ": " + problemText();
}

// Each problem reads its own fields: errorNumber for CannotRead, detail for Syntax, allowedKeys
// for unknown and missing keys, found for a wrong value or too many sources. Whoever reports a
// problem must fill those in, or the sentence has a gap.
std::string SceneError::problemText() const {
    std::string what;
    switch (problem) {
        case SceneProblem::CannotRead:
            what = "cannot read it: " + std::generic_category().message(errorNumber);
            break;
        case SceneProblem::Folder:
            what = "is a folder; expected a scene file (*" + std::string(SceneFileExtension) + ")";
            break;
        case SceneProblem::NotAFile:
            what =
                "is not a regular file (a pipe, a device or a socket); expected a scene file (*" +
                std::string(SceneFileExtension) + ")";
            break;
        case SceneProblem::TooLarge:
            what = "is larger than " + std::to_string(MaxSceneFileBytes) +
                   " bytes; a scene file is a small JSON text";
            break;
        case SceneProblem::Empty:
            what = "the file is empty; expected a JSON object with \"format\": \"" +
                   std::string(SceneFormatName) + "\"";
            break;
        case SceneProblem::Syntax:
            what = "not valid JSON: " + detail;
            break;
        case SceneProblem::TooDeep:
            what = "nested deeper than " + std::to_string(MaxJsonDepth) +
                   " levels; a scene needs three";
            break;
        case SceneProblem::DuplicateKey:
            what = "given twice; each key is allowed once";
            break;
        case SceneProblem::UnknownKey:
            what = "unknown key; allowed here: " + JoinKeys(allowedKeys);
            break;
        case SceneProblem::MissingKey:
            // Here allowedKeys is shown as the list of required keys, so it must hold those.
            what = "missing; required here: " + JoinKeys(allowedKeys);
            break;
        case SceneProblem::WrongValue:
            // A found value of 12 with an Integer range of 1 to 10 reads "12 is not allowed;
            // expected an integer in 1..10".
            what = found + " is not allowed; expected " + Expected(expected);
            break;
        case SceneProblem::TooManySources:
            what = found + " sources; at most " + std::to_string(MaxSources) + " are allowed";
            break;
    }
    // Problems of the file as a whole have no key path, and an empty one must not leave a stray
    // colon.
    return keyPath.empty() ? what : keyPath + ": " + what;
}

}  // namespace volnaris
