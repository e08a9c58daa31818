/*
 * Reads a scene from a file or a text and returns either the scene or one error saying what is
 * wrong and where. ReadSceneFile gets the bytes of a regular file of limited size and hands them
 * to ParseScene, which parses them as JSON and lets SceneChecker check the result against the
 * format. The checker stops at the first thing it refuses by throwing Refusal, which ParseScene
 * turns into the returned error. The order of its checks therefore decides which of several
 * mistakes is reported, and the version has to be known before the keys are judged.
 */
#include "SceneReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "SceneFormat.h"
#include "SceneJson.h"

namespace volnaris {
namespace {

const std::vector<std::string> SceneKeys = {"format",      "version", "title",
                                            "description", "sources", "selected",
                                            "damping",     "frame",   "field"};
// Version 2 adds the measuring segments, the wall and the sources' timing; a version-1 file
// holding them is refused as it always was.
const std::vector<std::string> SceneKeysVersion2 = [] {
    // Copies SceneKeys while the globals are being set up, which works because SceneKeys is
    // defined above it in the same file.
    std::vector<std::string> keys = SceneKeys;
    keys.insert(keys.end(), {"screenLine", "ruler", "wall"});
    return keys;
}();
// The list is only what a MissingKey error shows; the requirement itself lies in the calls of
// Required in Check. A new required key needs both.
const std::vector<std::string> RequiredSceneKeys = {"format", "version", "sources"};
// Serves as the list of known keys in version 1 and as the list of required keys in both versions.
// That is why "start" and "pulse" stand in the longer list only: they may be left out.
const std::vector<std::string> SourceKeys = {"x", "y", "wavelength", "amplitude", "phase"};
const std::vector<std::string> SourceKeysVersion2 = [] {
    std::vector<std::string> keys = SourceKeys;
    keys.insert(keys.end(), {"start", "pulse"});
    return keys;
}();
// Known and required at once, like the two lists below: an object of this sort must have exactly
// these keys.
const std::vector<std::string> WallKeys = {"x1", "y1", "x2", "y2", "reflection"};
/** A wall's "reflection": −1 a fixed end, 1 a free end, 0 none (the wall takes the wave). */
constexpr TRange ReflectionRange{-1, 1};
const std::vector<std::string> FieldKeys = {"width", "height"};
const std::vector<std::string> SegmentKeys = {"x1", "y1", "x2", "y2"};

using Kind = JsonValue::Kind;

/** Thrown inside the reader only; ParseScene turns it into its result. */
struct Refusal {
    SceneError error;
};

// Fills in what all refusals share; line, column and the rest keep their defaults until the caller
// sets them.
SceneError ErrorAt(const std::string& file, SceneProblem problem, std::string keyPath = {}) {
    SceneError error;
    error.file = file;
    error.problem = problem;
    error.keyPath = std::move(keyPath);
    return error;
}

// A repeated key is located by its path alone, so line and column stay 0. The other two kinds have
// no path and carry the position and the parser's phrase.
SceneError ParseFailure(const std::string& file, const JsonFailure& failure) {
    switch (failure.kind) {
        case JsonFailure::Kind::DuplicateKey:
            return ErrorAt(file, SceneProblem::DuplicateKey, failure.keyPath);
        case JsonFailure::Kind::TooDeep:
        case JsonFailure::Kind::Syntax:
            break;
    }
    SceneError error =
        ErrorAt(file, failure.kind == JsonFailure::Kind::TooDeep ? SceneProblem::TooDeep
                                                                 : SceneProblem::Syntax);
    error.line = failure.line;
    error.column = failure.column;
    error.detail = failure.phrase;
    return error;
}

/** Checks the parsed document against the scene format and builds the scene. */
class SceneChecker {
public:
    // Holds a reference to the name, so the string must outlive the checker.
    explicit SceneChecker(const std::string& file) : file_(file) {}

    // Throws Refusal at the first mistake, so a scene that is returned has passed every check.
    TScene Check(const JsonValue& root) {
        RequireKind(root, "", SceneValueKind::Object);
        TScene scene;
        // Format and version first: another kind of JSON file, or a newer scene, is named as
        // such rather than by its first unknown key.
        const JsonValue& format = Required(root, "", "format", RequiredSceneKeys);
        // The kind is tested as well as the text, because a value that is no string keeps its
        // spelling in the same member.
        if (format.kind != Kind::String || format.text != SceneFormatName) {
            Wrong(format, "format", {SceneValueKind::FormatName, {}});
        }
        const JsonValue& version = Required(root, "", "version", RequiredSceneKeys);
        const std::optional<long long> versionNumber = IntegerOf(version);
        if (!versionNumber || !SceneFormatVersions.Contains(*versionNumber)) {
            Wrong(version, "version", {SceneValueKind::Version, SceneFormatVersions});
        }
        // Set before the first check of keys, since that check and Source choose their lists by
        // it.
        version_ = static_cast<int>(*versionNumber);
        OnlyKnownKeys(root, "", version_ == 1 ? SceneKeys : SceneKeysVersion2);
        scene.Title = Text(root, "title", MaxSceneTitleLength);
        scene.Description = Text(root, "description", MaxSceneDescriptionLength);

        const JsonValue& sources = Required(root, "", "sources", RequiredSceneKeys);
        RequireKind(sources, "sources", SceneValueKind::Array);
        // Checked before any source is built. The error gives the number of elements, since an
        // excerpt of the array would not show how many there are.
        if (sources.elements.size() > static_cast<std::size_t>(MaxSources)) {
            SceneError error = ErrorAt(file_, SceneProblem::TooManySources, "sources");
            error.found = std::to_string(sources.elements.size());
            throw Refusal{error};
        }
        for (std::size_t i = 0; i < sources.elements.size(); ++i) {
            scene.Sources.push_back(Source(sources.elements[i], ElementPath("sources", i)));
        }
        const int count = static_cast<int>(scene.Sources.size());
        // The number counts from 1 and is stored that way. With three sources 3 passes and 4 does
        // not; with none the range is 1..0, so the key is refused whatever its value. Without the
        // key the scene keeps its own default.
        if (const JsonValue* selected = root.find("selected")) {
            scene.Selected = static_cast<int>(
                Integer(*selected, "selected", {1, count}, SceneValueKind::SourceNumber));
        }
        scene.DampingPosition =
            static_cast<int>(OptionalInteger(root, "damping", DampingPositionRange, 0));
        scene.Frame = OptionalInteger(root, "frame", SceneFrameRange, 0);
        // The whole object may be left out, but once it is there both width and height are
        // required.
        if (const JsonValue* field = root.find("field")) {
            RequireKind(*field, "field", SceneValueKind::Object);
            OnlyKnownKeys(*field, "field", FieldKeys);
            scene.FieldWidth = static_cast<int>(Integer(
                Required(*field, "field", "width", FieldKeys), "field.width", {1, MaxFieldWidth}));
            scene.FieldHeight =
                static_cast<int>(Integer(Required(*field, "field", "height", FieldKeys),
                                         "field.height", {1, MaxFieldHeight}));
        }
        // In a version 1 file these three keys were already refused above, so here they are simply
        // absent.
        scene.ScreenLine = OptionalSegment(root, "screenLine");
        scene.Ruler = OptionalSegment(root, "ruler");
        scene.Wall = OptionalWall(root, "wall");
        return scene;
    }

private:
    // Ends the check with the offending value quoted in short form, next to what would have been
    // allowed.
    [[noreturn]] void Wrong(const JsonValue& value, const std::string& path,
                            SceneExpectation expected) const {
        SceneError error = ErrorAt(file_, SceneProblem::WrongValue, path);
        error.found = ValueExcerpt(value);
        error.expected = expected;
        throw Refusal{error};
    }

    void RequireKind(const JsonValue& value, const std::string& path, SceneValueKind kind) const {
        // Only Object and Array make sense for kind: anything other than Object is tested as an
        // array.
        if (value.kind != (kind == SceneValueKind::Object ? Kind::Object : Kind::Array)) {
            Wrong(value, path, {kind, {}});
        }
    }

    // Returns a reference into the parsed document, valid as long as that is. The path is the
    // object's own; the key is added here for the error.
    const JsonValue& Required(const JsonValue& object, const std::string& path,
                              const std::string& key,
                              const std::vector<std::string>& required) const {
        const JsonValue* found = object.find(key);
        if (found == nullptr) {
            SceneError error = ErrorAt(file_, SceneProblem::MissingKey, ChildPath(path, key));
            error.allowedKeys = required;
            throw Refusal{error};
        }
        return *found;
    }

    void OnlyKnownKeys(const JsonValue& object, const std::string& path,
                       const std::vector<std::string>& known) const {
        // Members are in the order of the file, so the first unknown key in the file is the one
        // reported.
        for (const JsonMember& member : object.members) {
            if (std::find(known.begin(), known.end(), member.key) == known.end()) {
                SceneError error =
                    ErrorAt(file_, SceneProblem::UnknownKey, ChildPath(path, member.key));
                error.allowedKeys = known;
                throw Refusal{error};
            }
        }
    }

    // Integers only: 12.0 and 1e1 are refused like 12.5, so that a file means one thing. The
    // text is compared with the range before it becomes a number, so no size of it can overflow.
    std::int64_t Integer(const JsonValue& value, const std::string& path, TRange range,
                         SceneValueKind kind = SceneValueKind::Integer) const {
        const std::optional<long long> integer = IntegerOf(value);
        // An absent result means a fraction, an exponent, too many digits or no number at all. All
        // of these are reported as being outside the range, with the value as written.
        if (!integer || !range.Contains(*integer)) {
            Wrong(value, path, {kind, range});
        }
        return *integer;
    }

    // Uses the key as the whole path, so it suits members of the root only. A key that is present
    // but wrong is refused; the fallback does not replace it.
    std::int64_t OptionalInteger(const JsonValue& object, const std::string& key, TRange range,
                                 std::int64_t fallback) const {
        const JsonValue* value = object.find(key);
        return value != nullptr ? Integer(*value, key, range) : fallback;
    }

    // A missing key and an empty string both give an empty text. Like OptionalInteger, this takes
    // the key for the whole path and so serves the root only.
    std::string Text(const JsonValue& object, const std::string& key, int longest) const {
        const JsonValue* value = object.find(key);
        if (value == nullptr) {
            return {};
        }
        // The kind has to be tested, because a number such as 12 also has a text, and that text
        // would pass as a plain line.
        if (value->kind != Kind::String || !IsPlainLine(value->text, longest)) {
            Wrong(*value, key, {SceneValueKind::Text, {0, longest}});
        }
        return value->text;
    }

    // The parser has checked the UTF-8; count characters and look for what breaks a line or
    // controls: C0, DEL, C1 (U+0080..U+009F, bytes C2 80..C2 9F) and the line and paragraph
    // separators U+2028 and U+2029 (E2 80 A8, E2 80 A9).
    static bool IsPlainLine(const std::string& text, int longest) {
        int characters = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const auto after = [&](std::size_t k) {
                return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            };
            // After C2 only a second byte below A0 is a control: C2 85 is refused, while C2 A0,
            // the no-break space, passes.
            if (byte < 0x20 || byte == 0x7F || (byte == 0xC2 && after(1) < 0xA0) ||
                (byte == 0xE2 && after(1) == 0x80 && (after(2) == 0xA8 || after(2) == 0xA9))) {
                return false;
            }
            // Bytes of the form 10xxxxxx continue a character and are not counted, so a letter
            // stored as C3 A9 counts once.
            if ((byte & 0xC0) != 0x80) {
                ++characters;
            }
        }
        return characters <= longest;
    }

    TSource Source(const JsonValue& value, const std::string& path) const {
        RequireKind(value, path, SceneValueKind::Object);
        OnlyKnownKeys(value, path, version_ == 1 ? SourceKeys : SourceKeysVersion2);
        // Reads one required member. A missing one is reported with SourceKeys in version 2 as
        // well, since those five are what a source must have.
        auto field = [&](const char* key, TRange range) {
            return static_cast<std::int32_t>(
                Integer(Required(value, path, key, SourceKeys), ChildPath(path, key), range));
        };
        const std::int32_t x = field("x", CoordinateRange);
        const std::int32_t y = field("y", CoordinateRange);
        const std::int32_t len = field("wavelength", WavelengthRange);
        const std::int32_t amp = field("amplitude", AmplitudeRange);
        const std::int32_t phi = field("phase", PhaseShiftRange);
        // Built from the five required values first; "start" and "pulse" then replace what
        // MakeSource set, and only when the file has them.
        TSource source = MakeSource(x, y, len, amp, phi);
        if (const JsonValue* start = value.find("start")) {
            source.Start = static_cast<std::int32_t>(
                Integer(*start, ChildPath(path, "start"), StartFrameRange));
        }
        if (const JsonValue* pulse = value.find("pulse")) {
            source.Periods = static_cast<std::int32_t>(
                Integer(*pulse, ChildPath(path, "pulse"), PulsePeriodsRange));
        }
        return source;
    }

    // An absent key gives no segment and is no error. A present one must be an object with all
    // four coordinates, each within CoordinateRange.
    std::optional<TSegment> OptionalSegment(const JsonValue& object, const std::string& key) const {
        const JsonValue* value = object.find(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        RequireKind(*value, key, SceneValueKind::Object);
        OnlyKnownKeys(*value, key, SegmentKeys);
        // The path is made from the key, so a wrong value is reported as, for example, ruler.x2.
        auto end = [&](const char* name) {
            return static_cast<std::int32_t>(Integer(Required(*value, key, name, SegmentKeys),
                                                     ChildPath(key, name), CoordinateRange));
        };
        TSegment segment;
        segment.X1 = end("x1");
        segment.Y1 = end("y1");
        segment.X2 = end("x2");
        segment.Y2 = end("y2");
        return segment;
    }

    std::optional<TWall> OptionalWall(const JsonValue& object, const std::string& key) const {
        const JsonValue* value = object.find(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        RequireKind(*value, key, SceneValueKind::Object);
        OnlyKnownKeys(*value, key, WallKeys);
        auto field = [&](const char* name, TRange range) {
            return static_cast<std::int32_t>(
                Integer(Required(*value, key, name, WallKeys), ChildPath(key, name), range));
        };
        TWall wall;
        wall.Line.X1 = field("x1", CoordinateRange);
        wall.Line.Y1 = field("y1", CoordinateRange);
        wall.Line.X2 = field("x2", CoordinateRange);
        wall.Line.Y2 = field("y2", CoordinateRange);
        const std::int32_t reflection = field("reflection", ReflectionRange);
        // The range check has left only -1, 0 and 1, so the sign is enough to choose: -1 is Fixed,
        // 1 is Free and 0 is Absorbing.
        wall.End = reflection < 0   ? TWallEnd::Fixed
                   : reflection > 0 ? TWallEnd::Free
                                    : TWallEnd::Absorbing;
        return wall;
    }

    const std::string& file_;
    // Check overwrites this before anything reads it.
    int version_ = SceneFormatVersions.Min;
};

// True for an empty text too, and the four characters are the ones the JSON parser skips as white
// space.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

SceneReadResult Refused(SceneError error) {
    return {std::nullopt, std::move(error)};
}

}  // namespace

SceneReadResult ParseScene(std::string_view text, const std::string& file) {
    // Asked before parsing, so that an empty file is reported as empty and not as a syntax error
    // at the end of the text.
    if (IsBlank(text)) {
        return Refused(ErrorAt(file, SceneProblem::Empty));
    }
    const JsonParse parsed = ParseJsonText(text);
    if (!parsed.value) {
        return Refused(ParseFailure(file, parsed.failure));
    }
    try {
        // The checker works on references into parsed, which lives until the function returns; the
        // scene is complete by then.
        return {SceneChecker(file).Check(*parsed.value), {}};
    } catch (const Refusal& refusal) {
        return Refused(refusal.error);
    }
}

SceneReadResult ReadSceneFile(const std::string& path) {
    // Takes the error number as an argument, so errno is read before building the error or closing
    // the file can change it.
    auto systemError = [&path](int errorNumber) {
        SceneError error = ErrorAt(path, SceneProblem::CannotRead);
        error.errorNumber = errorNumber;
        return Refused(error);
    };
    // Not blocking: a pipe or a device named as a scene must not hold the program, whose
    // window would stop answering. fstat then refuses all but a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return systemError(errno);
    }
    // Closes the descriptor on every way out below, the early refusals included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor and not the path, so the answer concerns the very file that
    // is read afterwards, even if the name is given to another one meanwhile.
    if (::fstat(fd, &info) != 0) {
        return systemError(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return Refused(ErrorAt(path, SceneProblem::Folder));
    }
    if (!S_ISREG(info.st_mode)) {
        return Refused(ErrorAt(path, SceneProblem::NotAFile));
    }
    // Refuses a large file before reading any of it; a file of exactly MaxSceneFileBytes is still
    // taken.
    if (static_cast<std::uintmax_t>(info.st_size) > MaxSceneFileBytes) {
        return Refused(ErrorAt(path, SceneProblem::TooLarge));
    }
    std::string text;
    char buffer[4096];
    while (true) {
        // A read may give fewer bytes than asked for, so the loop goes on until it gets 0, the end
        // of the file.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR) {
                continue;
            }
            return systemError(errno);
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        // The size from fstat may be out of date if the file grows while it is read. Checking
        // after each piece keeps the text from exceeding the limit by more than one buffer.
        if (text.size() > MaxSceneFileBytes) {
            return Refused(ErrorAt(path, SceneProblem::TooLarge));
        }
    }
    return ParseScene(text, path);
}

}  // namespace volnaris
