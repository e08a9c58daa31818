#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace volnaris {

struct JsonMember;

/**
 * A JSON value as a scene file wrote it. Numbers keep their text, so that a value of any size
 * or form is compared with its range before it is converted, and quoted back as written.
 */
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    std::string text;  ///< a number as written, a string decoded to UTF-8, "true" or "false"
    std::vector<JsonValue> elements;
    std::vector<JsonMember> members;  ///< in the order of the file

    const JsonValue* find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

/**
 * Nothing in a scene is nested more than three levels (the scene, its sources, a source); a
 * file nested deeper than this is refused before it can cost any stack.
 */
inline constexpr int MaxJsonDepth = 16;

/** Why a text is no JSON the reader takes. */
struct JsonFailure {
    enum class Kind { Syntax, TooDeep, DuplicateKey };
    Kind kind = Kind::Syntax;
    int line = 1;  ///< 1-based, where the reading stopped
    int column = 1;
    std::string phrase;   ///< for Syntax: what is wrong, in English
    std::string keyPath;  ///< for DuplicateKey: the key given twice
};

struct JsonParse {
    std::optional<JsonValue> value;
    JsonFailure failure;  ///< meaningful only without a value
};

/**
 * Reads strict JSON (RFC 8259, UTF-8, an optional byte order mark): no comments, no trailing
 * commas, each key once in its object, at most MaxJsonDepth levels. Throws nothing.
 */
JsonParse ParseJsonText(std::string_view text);

/** The key path of a member: "sources[2].x". */
std::string ChildPath(const std::string& path, std::string_view key);
/** The key path of an array element, counted from 1 as the window's list counts. */
std::string ElementPath(const std::string& path, std::size_t index);

/**
 * At most `longest` bytes of the text, cut on a character boundary and marked "...", with
 * quotes, backslashes, control characters and line separators escaped as JSON writes them.
 */
std::string EscapedExcerpt(std::string_view text, std::size_t longest);

/**
 * The text as a JSON string in double quotes, escaped as EscapedExcerpt escapes it and never
 * cut. Bytes that are not UTF-8 come out as \xNN, which no reader takes: such a text cannot
 * pass for another one.
 */
std::string JsonQuoted(std::string_view text);

/** The value as JSON, at most about 40 bytes of it; built without recursion. */
std::string ValueExcerpt(const JsonValue& value);

/** The number's value when it is written as an integer (no point, no exponent) that fits. */
std::optional<long long> IntegerOf(const JsonValue& value);

}  // namespace volnaris
