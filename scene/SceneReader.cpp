#include "SceneReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "SceneFormat.h"

namespace volnaris {
namespace {

using Json = nlohmann::json;

const std::vector<std::string> SceneKeys = {"format",      "version", "title",
                                            "description", "sources", "selected",
                                            "damping",     "frame",   "field"};
const std::vector<std::string> RequiredSceneKeys = {"format", "version", "sources"};
const std::vector<std::string> SourceKeys = {"x", "y", "wavelength", "amplitude", "phase"};
const std::vector<std::string> FieldKeys = {"width", "height"};

/** Thrown inside the reader only; ParseScene turns it into its result. */
struct Refusal {
    SceneError error;
};

SceneError ErrorAt(const std::string& file, SceneProblem problem, std::string keyPath = {}) {
    SceneError error;
    error.file = file;
    error.problem = problem;
    error.keyPath = std::move(keyPath);
    return error;
}

std::string Child(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

/** The value as it would be written, cut short on a character boundary. */
std::string Shown(const Json& value) {
    constexpr std::size_t Longest = 40;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() <= Longest) {
        return text;
    }
    std::size_t cut = Longest - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut) + "...";
}

/**
 * Follows the parser through the text to catch a key given twice in one object, which the DOM
 * would otherwise keep silently as its last value.
 */
class DuplicateKeyWatch {
public:
    explicit DuplicateKeyWatch(const std::string& file) : file_(file) {}

    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                enterElement();
                frames_.push_back({false, 0, {}, {}});
                break;
            case Json::parse_event_t::array_start:
                enterElement();
                frames_.push_back({true, 0, {}, {}});
                break;
            case Json::parse_event_t::value:
                enterElement();
                break;
            case Json::parse_event_t::key: {
                Frame& object = frames_.back();
                object.key = parsed.get<std::string>();
                if (!object.keys.insert(object.key).second) {
                    throw Refusal{ErrorAt(file_, SceneProblem::DuplicateKey, path())};
                }
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                frames_.pop_back();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool array;
        std::size_t elements;  // in an array: how many have begun
        std::string key;       // in an object: the key read last
        std::set<std::string> keys;
    };

    void enterElement() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().elements;
        }
    }

    std::string path() const {
        std::string p;
        for (const Frame& f : frames_) {
            p = f.array ? Element(p, f.elements - 1) : Child(p, f.key);
        }
        return p;
    }

    const std::string& file_;
    std::vector<Frame> frames_;
};

/** Parses the text, turning the parser's complaint into a refusal with line and column. */
Json ParseJson(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text, DuplicateKeyWatch(file));
    } catch (const Json::parse_error& e) {
        // The parser words it "[json.exception.parse_error.101] parse error at line L, column C:
        // <phrase>"; keep the place and the phrase.
        SceneError error = ErrorAt(file, SceneProblem::Syntax);
        const std::string what = e.what();
        const std::size_t at = what.find(" at line ");
        const std::size_t colon = what.find(": ", at == std::string::npos ? 0 : at);
        if (at != std::string::npos) {
            std::sscanf(what.c_str() + at, " at line %d, column %d", &error.line, &error.column);
        }
        error.detail = colon == std::string::npos ? what : what.substr(colon + 2);
        throw Refusal{error};
    }
}

/** Checks the parsed document against the scene format and builds the scene. */
class SceneChecker {
public:
    explicit SceneChecker(const std::string& file) : file_(file) {}

    TScene Check(const Json& root) {
        RequireKind(root, "", SceneValueKind::Object);
        TScene scene;
        // Format and version first: another kind of JSON file, or a newer scene, is named as
        // such rather than by its first unknown key.
        const Json& format = Required(root, "", "format", RequiredSceneKeys);
        if (!format.is_string() || format.get<std::string>() != SceneFormatName) {
            Wrong(format, "format", {SceneValueKind::FormatName, {}});
        }
        const Json& version = Required(root, "", "version", RequiredSceneKeys);
        if (!version.is_number_integer() || version.get<std::int64_t>() != SceneFormatVersion) {
            Wrong(version, "version", {SceneValueKind::Version, {}});
        }
        OnlyKnownKeys(root, "", SceneKeys);
        scene.Title = Text(root, "title", MaxSceneTitleLength);
        scene.Description = Text(root, "description", MaxSceneDescriptionLength);

        const Json& sources = Required(root, "", "sources", RequiredSceneKeys);
        RequireKind(sources, "sources", SceneValueKind::Array);
        if (sources.size() > static_cast<std::size_t>(MaxSources)) {
            SceneError error = ErrorAt(file_, SceneProblem::TooManySources, "sources");
            error.found = std::to_string(sources.size());
            throw Refusal{error};
        }
        for (std::size_t i = 0; i < sources.size(); ++i) {
            scene.Sources.push_back(Source(sources[i], Element("sources", i)));
        }
        const int count = static_cast<int>(scene.Sources.size());
        if (root.contains("selected")) {
            scene.Selected = static_cast<int>(
                Integer(root["selected"], "selected", {1, count}, SceneValueKind::SourceNumber));
        }
        scene.DampingPosition =
            static_cast<int>(OptionalInteger(root, "damping", DampingPositionRange, 0));
        scene.Frame = OptionalInteger(root, "frame", SceneFrameRange, 0);
        if (root.contains("field")) {
            const Json& field = root["field"];
            RequireKind(field, "field", SceneValueKind::Object);
            OnlyKnownKeys(field, "field", FieldKeys);
            scene.FieldWidth = static_cast<int>(Integer(
                Required(field, "field", "width", FieldKeys), "field.width", {1, MaxFieldWidth}));
            scene.FieldHeight =
                static_cast<int>(Integer(Required(field, "field", "height", FieldKeys),
                                         "field.height", {1, MaxFieldHeight}));
        }
        return scene;
    }

private:
    [[noreturn]] void Wrong(const Json& value, const std::string& path,
                            SceneExpectation expected) const {
        SceneError error = ErrorAt(file_, SceneProblem::WrongValue, path);
        error.found = Shown(value);
        error.expected = expected;
        throw Refusal{error};
    }

    void RequireKind(const Json& value, const std::string& path, SceneValueKind kind) const {
        const bool fits = kind == SceneValueKind::Object ? value.is_object() : value.is_array();
        if (!fits) {
            Wrong(value, path, {kind, {}});
        }
    }

    const Json& Required(const Json& object, const std::string& path, const std::string& key,
                         const std::vector<std::string>& required) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            SceneError error = ErrorAt(file_, SceneProblem::MissingKey, Child(path, key));
            error.allowedKeys = required;
            throw Refusal{error};
        }
        return *found;
    }

    void OnlyKnownKeys(const Json& object, const std::string& path,
                       const std::vector<std::string>& known) const {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                SceneError error = ErrorAt(file_, SceneProblem::UnknownKey, Child(path, key));
                error.allowedKeys = known;
                throw Refusal{error};
            }
        }
    }

    // Integers only: 12.0 and 1e1 are refused like 12.5, so that a file means one thing.
    std::int64_t Integer(const Json& value, const std::string& path, TRange range,
                         SceneValueKind kind = SceneValueKind::Integer) const {
        bool inRange = false;
        if (value.is_number_unsigned()) {
            inRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(range.Max) &&
                      range.Contains(value.get<std::int64_t>());
        } else if (value.is_number_integer()) {
            inRange = range.Contains(value.get<std::int64_t>());
        }
        if (!inRange) {
            Wrong(value, path, {kind, range});
        }
        return value.get<std::int64_t>();
    }

    std::int64_t OptionalInteger(const Json& object, const std::string& key, TRange range,
                                 std::int64_t fallback) const {
        return object.contains(key) ? Integer(object[key], key, range) : fallback;
    }

    std::string Text(const Json& object, const std::string& key, int longest) const {
        if (!object.contains(key)) {
            return {};
        }
        const Json& value = object[key];
        if (!value.is_string() || !IsPlainLine(value.get_ref<const std::string&>(), longest)) {
            Wrong(value, key, {SceneValueKind::Text, {0, longest}});
        }
        return value.get<std::string>();
    }

    // The parser has checked the UTF-8; count characters and look for control characters,
    // C0, DEL and C1 (U+0080..U+009F, bytes C2 80..C2 9F).
    static bool IsPlainLine(const std::string& text, int longest) {
        int characters = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x20 || byte == 0x7F ||
                (byte == 0xC2 && i + 1 < text.size() &&
                 static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
                return false;
            }
            if ((byte & 0xC0) != 0x80) {
                ++characters;
            }
        }
        return characters <= longest;
    }

    TSource Source(const Json& value, const std::string& path) const {
        RequireKind(value, path, SceneValueKind::Object);
        OnlyKnownKeys(value, path, SourceKeys);
        auto field = [&](const char* key, TRange range) {
            return static_cast<std::int32_t>(
                Integer(Required(value, path, key, SourceKeys), Child(path, key), range));
        };
        const std::int32_t x = field("x", CoordinateRange);
        const std::int32_t y = field("y", CoordinateRange);
        const std::int32_t len = field("wavelength", WavelengthRange);
        const std::int32_t amp = field("amplitude", AmplitudeRange);
        const std::int32_t phi = field("phase", PhaseShiftRange);
        return MakeSource(x, y, len, amp, phi);
    }

    const std::string& file_;
};

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

SceneReadResult Refused(SceneError error) {
    return {std::nullopt, std::move(error)};
}

}  // namespace

SceneReadResult ParseScene(std::string_view text, const std::string& file) {
    if (IsBlank(text)) {
        return Refused(ErrorAt(file, SceneProblem::Empty));
    }
    try {
        return {SceneChecker(file).Check(ParseJson(text, file)), {}};
    } catch (const Refusal& refusal) {
        return Refused(refusal.error);
    }
}

SceneReadResult ReadSceneFile(const std::string& path) {
    auto systemError = [&path](int errorNumber) {
        SceneError error = ErrorAt(path, SceneProblem::CannotRead);
        error.errorNumber = errorNumber;
        return Refused(error);
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return systemError(errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return systemError(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return Refused(ErrorAt(path, SceneProblem::Folder));
    }
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return systemError(errno);
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > MaxSceneFileBytes) {
            return Refused(ErrorAt(path, SceneProblem::TooLarge));
        }
    }
    return ParseScene(text, path);
}

}  // namespace volnaris
