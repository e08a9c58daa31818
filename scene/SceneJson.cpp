/*
 * Turns a text into a tree of JSON values, and turns keys, strings and values back into escaped
 * text for messages and files. Parsing is one forward pass: Document reads a single value, Value
 * picks a method by the first byte, and Object and Array call Value again for what they hold.
 * These methods share one reading position, each taking up where the last stopped. A failure
 * anywhere in them throws Stop, with line and column worked out from that position, and
 * ParseJsonText catches it. Key paths are built on the way down, so that a repeated key can be
 * named by its place.
 */
#include "SceneJson.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "PrintableText.h"

namespace volnaris {
namespace {

using Kind = JsonValue::Kind;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The lead byte tells how many bytes follow, and each following byte carries six bits under the
// mark 0x80. For example 0x20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C,
// that is E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    auto byte = [&out](std::uint32_t b) { out += static_cast<char>(static_cast<std::uint8_t>(b)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

/** Thrown inside the parser only; ParseJsonText turns it into its result. */
struct Stop {
    JsonFailure failure;
};

/** Recursive descent; the depth is bounded by MaxJsonDepth, so is the stack. */
class Parser {
public:
    // Keeps a view, not a copy, so the text must outlive the parser. The values it returns hold
    // their own strings and do not depend on the text.
    explicit Parser(std::string_view text) : text_(text) {}

    JsonValue Document() {
        // The mark is skipped at the very start only; elsewhere outside a string these bytes are
        // refused like other stray ones.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            at_ = 3;
        }
        JsonValue root = Value("", 0);
        SkipSpace();
        // Value stops right after the value it read, so this check is what refuses a second value
        // or a stray bracket, as in "{} }".
        if (at_ < text_.size()) {
            Fail("unexpected " + Found() + " after the JSON value; expected the end of the text");
        }
        return root;
    }

private:
    [[noreturn]] void Fail(std::string phrase, JsonFailure::Kind kind = JsonFailure::Kind::Syntax,
                           std::string keyPath = {}) const {
        JsonFailure failure;
        failure.kind = kind;
        failure.phrase = std::move(phrase);
        failure.keyPath = std::move(keyPath);
        for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++failure.line;
                failure.column = 1;
            } else {
                ++failure.column;
            }
        }
        throw Stop{std::move(failure)};
    }

    /** What stands at the reading position, for a message. */
    std::string Found() const {
        if (at_ >= text_.size()) {
            return "end of the text";
        }
        const char c = text_[at_];
        // A space, a control byte or a byte of a longer UTF-8 sequence would be unreadable between
        // quotes, so those are given in hex.
        if (c > 0x20 && c < 0x7F) {
            return std::string("'") + c + "'";
        }
        std::string shown = "byte ";
        printable_detail::AppendHex(shown, static_cast<std::uint8_t>(c));
        return shown;
    }

    /** Refuses what stands at the reading position; the column is that of its last byte. */
    [[noreturn]] void Unexpected(const char* expected) {
        // The description is taken before at_ moves to the end of the refused token; afterwards it
        // would describe the token's last byte.
        const std::string found = Found();
        std::size_t end = at_ + 1;
        if (at_ < text_.size() && text_[at_] == '"') {
            while (end < text_.size() && text_[end] != '"') {
                // A backslash takes the next byte along, so an escaped quote does not end the
                // string. This step may pass the end of the text, which the std::min below makes
                // good.
                end += text_[end] == '\\' ? 2 : 1;
            }
            ++end;
        } else {
            while (end < text_.size() && IsWordByte(text_[end]) && IsWordByte(text_[at_])) {
                ++end;
            }
        }
        // For "nul]" read from 0, end stops at 3 on the bracket, at_ becomes 2 and the column
        // reported is 3. At the end of the text there is no last byte to step back to, so at_
        // stays there.
        at_ = std::min(end, text_.size()) - (at_ < text_.size() ? 1 : 0);
        Fail("unexpected " + found + "; expected " + expected);
    }

    // The bytes that words and numbers are made of. Unexpected uses it to take a misspelt word or
    // a malformed number as one token.
    static bool IsWordByte(char c) {
        return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
               c == '+' || c == '.';
    }

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    // Skips white space and then consumes c if it stands there. Without a match the white space
    // stays skipped, so a following Unexpected points at the byte that was really found.
    bool Next(char c) {
        SkipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Expects depth to be the number of containers already open around the value. Document passes
    // 0 and the two container branches add one, so a scalar costs no level.
    JsonValue Value(const std::string& path, int depth) {
        SkipSpace();
        if (at_ >= text_.size()) {
            Unexpected("a value");
        }
        switch (text_[at_]) {
            case '{':
                return Object(path, depth + 1);
            case '[':
                return Array(path, depth + 1);
            case '"': {
                JsonValue value;
                value.kind = Kind::String;
                value.text = String();
                return value;
            }
            case 't':
                return Literal("true", Kind::Boolean);
            case 'f':
                return Literal("false", Kind::Boolean);
            case 'n':
                return Literal("null", Kind::Null);
            default:
                if (text_[at_] == '-' || IsDigit(text_[at_])) {
                    return Number();
                }
                Unexpected("a value");
        }
    }

    void Enter(int depth) const {
        // With MaxJsonDepth at 16, sixteen nested containers pass and the seventeenth is refused.
        // Callers check before stepping over the bracket, so the position reported is that of the
        // bracket itself.
        if (depth > MaxJsonDepth) {
            Fail("nested deeper than " + std::to_string(MaxJsonDepth) + " levels",
                 JsonFailure::Kind::TooDeep);
        }
    }

    JsonValue Object(const std::string& path, int depth) {
        Enter(depth);
        ++at_;
        JsonValue object;
        object.kind = Kind::Object;
        if (Next('}')) {
            return object;
        }
        std::set<std::string, std::less<>> keys;
        // The loop comes back here only after a comma and then insists on a key, which is how
        // {"a":1,} is refused. The empty object has to be handled before it.
        do {
            SkipSpace();
            if (at_ >= text_.size() || text_[at_] != '"') {
                Unexpected("a key in double quotes");
            }
            std::string key = String();
            const std::string keyPath = ChildPath(path, key);
            if (!keys.insert(key).second) {
                Fail("a key given twice", JsonFailure::Kind::DuplicateKey, keyPath);
            }
            if (!Next(':')) {
                Unexpected("':' after the key");
            }
            JsonValue value = Value(keyPath, depth);
            object.members.push_back({std::move(key), std::move(value)});
        } while (Next(','));
        if (!Next('}')) {
            Unexpected("',' or '}' after a member of an object");
        }
        return object;
    }

    JsonValue Array(const std::string& path, int depth) {
        Enter(depth);
        ++at_;
        JsonValue array;
        array.kind = Kind::Array;
        if (Next(']')) {
            return array;
        }
        do {
            // The path uses the number of elements read so far, so it must be built before the new
            // one is added. After a comma Value must find a value, so [1,] is refused.
            array.elements.push_back(Value(ElementPath(path, array.elements.size()), depth));
        } while (Next(','));
        if (!Next(']')) {
            Unexpected("',' or ']' after an element of an array");
        }
        return array;
    }

    JsonValue Literal(std::string_view word, Kind kind) {
        // Only the word's own length is compared. In "truex" the word is accepted and the x is
        // then refused by whoever called, since it is neither a comma nor a closing bracket.
        if (text_.substr(at_, word.size()) != word) {
            Unexpected("a value");
        }
        at_ += word.size();
        JsonValue value;
        value.kind = kind;
        value.text = word;
        return value;
    }

    JsonValue Number() {
        const std::size_t start = at_;
        // Steps over a run of digits and tells whether there was at least one; the integer part,
        // the fraction and the exponent each need one.
        auto digits = [this] {
            const std::size_t first = at_;
            while (at_ < text_.size() && IsDigit(text_[at_])) {
                ++at_;
            }
            return at_ > first;
        };
        if (text_[at_] == '-') {
            ++at_;
        }
        // A leading zero stands alone. For "012" the number ends after the 0, and the 1 is then
        // refused by the caller as an unexpected byte.
        if (at_ < text_.size() && text_[at_] == '0') {
            ++at_;
        } else if (!digits()) {
            Unexpected("a digit");
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!digits()) {
                Unexpected("a digit after the decimal point");
            }
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
                ++at_;
            }
            if (!digits()) {
                Unexpected("a digit in the exponent");
            }
        }
        JsonValue value;
        value.kind = Kind::Number;
        // The text is kept as written and not converted here, so a number of any length is read
        // without overflow. IntegerOf converts it when a value is wanted.
        value.text = text_.substr(start, at_ - start);
        return value;
    }

    /** Four hex digits after \u. */
    std::uint32_t Hex4() {
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            // The end of the text counts as a wrong digit, so a cut-off escape is refused instead
            // of being read past the end.
            const int digit = at_ < text_.size() ? HexValue(text_[at_]) : -1;
            if (digit < 0) {
                Unexpected("four hexadecimal digits after \\u");
            }
            code = code * 16 + static_cast<std::uint32_t>(digit);
            ++at_;
        }
        return code;
    }

    // Expects at_ on the opening quote and leaves it just past the closing one. The result is
    // decoded: escapes are replaced by their characters, and other UTF-8 sequences are checked and
    // copied whole.
    std::string String() {
        ++at_;  // the opening quote
        std::string out;
        while (true) {
            if (at_ >= text_.size()) {
                Fail("the text ends inside a string; expected its closing '\"'");
            }
            const auto byte = static_cast<std::uint8_t>(text_[at_]);
            if (byte == '"') {
                ++at_;
                return out;
            }
            // This refuses a raw line break too, so a forgotten closing quote is reported on the
            // line where the string began.
            if (byte < 0x20) {
                Fail("a control character inside a string; write it as an escape such as \\n");
            }
            if (byte == '\\') {
                ++at_;
                Escape(out);
                continue;
            }
            if (byte < 0x80) {
                out += text_[at_++];
                continue;
            }
            const std::size_t length = printable_detail::Utf8Length(text_, at_);
            // A length of 0 marks a malformed sequence; without this check the loop would add
            // nothing and never advance.
            if (length == 0) {
                Fail("invalid UTF-8 in a string");
            }
            out.append(text_.substr(at_, length));
            at_ += length;
        }
    }

    // Called with at_ just past the backslash; appends the one character that the escape stands
    // for.
    void Escape(std::string& out) {
        if (at_ >= text_.size()) {
            Fail("the text ends inside a string; expected its closing '\"'");
        }
        const char c = text_[at_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return;
            case 'b':
                out += '\b';
                return;
            case 'f':
                out += '\f';
                return;
            case 'n':
                out += '\n';
                return;
            case 'r':
                out += '\r';
                return;
            case 't':
                out += '\t';
                return;
            case 'u':
                break;
            default:
                // Back onto the character after the backslash, so that Unexpected names that
                // character and not the one behind it.
                --at_;
                Unexpected("an escape: \\\", \\\\, \\/, \\b, \\f, \\n, \\r, \\t or \\u");
        }
        std::uint32_t code = Hex4();
        // Surrogates are halves of a UTF-16 pair and no characters of their own; encoding one
        // alone would put invalid UTF-8 into the result.
        if (code >= 0xDC00 && code <= 0xDFFF) {
            Fail("\\u escape of a lone low surrogate");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (text_.substr(at_, 2) != "\\u") {
                Fail("\\u escape of a high surrogate without its low surrogate");
            }
            at_ += 2;
            const std::uint32_t low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) {
                Fail("\\u escape of a high surrogate without its low surrogate");
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

/** The text as JSON writes a string's inside, stopping once `out` is longer than `stop`. */
void AppendEscaped(std::string& out, std::string_view text, std::size_t stop) {
    static constexpr char Hex[] = "0123456789abcdef";
    auto unicode = [&out](std::uint32_t code) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += Hex[(code >> shift) & 0xF];
        }
    };
    // The test is on the whole of out, including what was there before the call. It lets out grow
    // past stop by design: CutShort can tell only from the excess that something was left out and
    // needs the dots.
    for (std::size_t i = 0; i < text.size() && out.size() <= stop;) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += text[i++];
        } else if (byte == '\n') {
            out += "\\n";
            ++i;
        } else if (byte == '\r') {
            out += "\\r";
            ++i;
        } else if (byte == '\t') {
            out += "\\t";
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            unicode(byte);
            ++i;
        } else if (byte < 0x80) {
            out += text[i++];
        } else {
            const std::size_t length = printable_detail::Utf8Length(text, i);
            if (length == 0) {
                // A byte that starts no valid sequence is written in hex and skipped alone, so
                // reading resumes at the very next byte.
                printable_detail::AppendHex(out, byte);
                ++i;
                continue;
            }
            // C1 controls break lines too; the invisible format characters, the line and
            // paragraph separators among them, would reorder or hide the message around them.
            const char32_t code = printable_detail::CodePoint(text, i, length);
            if ((code >= 0x80 && code < 0xA0) || printable_detail::IsHiddenFormat(code)) {
                unicode(code);
            } else {
                out.append(text.substr(i, length));
            }
            i += length;
        }
    }
}

/** Cuts an escaped text to `longest` bytes on a character boundary, marking the cut. */
std::string CutShort(std::string text, std::size_t longest) {
    if (text.size() <= longest) {
        return text;
    }
    // Leaves room for the three dots, so longest must be at least 3. If the byte at the cut
    // continues a character, the loop steps back to its lead byte and the whole character is
    // dropped.
    std::size_t cut = longest - 3;
    while (cut > 0 && (static_cast<std::uint8_t>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.resize(cut);
    return text + "...";
}

// In bytes, counted after escaping and with the dots included; used both for a key within a path
// and for a whole value.
constexpr std::size_t LongestExcerpt = 40;

}  // namespace

// The pointer leads into this object's members and holds as long as they are not changed. The
// parser refuses repeated keys, so the first match is the only one in a parsed object.
const JsonValue* JsonValue::find(std::string_view key) const {
    for (const JsonMember& member : members) {
        if (member.key == key) {
            return &member.value;
        }
    }
    return nullptr;
}

JsonParse ParseJsonText(std::string_view text) {
    try {
        return {Parser(text).Document(), {}};
    } catch (const Stop& stop) {
        return {std::nullopt, stop.failure};
    }
}

// An empty key is shown as a pair of quotes, since otherwise the path would end in a bare dot or
// be empty, which stands for the whole file.
std::string ChildPath(const std::string& path, std::string_view key) {
    const std::string shown = key.empty() ? "\"\"" : EscapedExcerpt(key, LongestExcerpt);
    return path.empty() ? shown : path + "." + shown;
}

std::string ElementPath(const std::string& path, std::size_t index) {
    // Index 1 under "sources" gives sources[2].
    return path + "[" + std::to_string(index + 1) + "]";
}

std::string EscapedExcerpt(std::string_view text, std::size_t longest) {
    std::string out;
    AppendEscaped(out, text, longest);
    return CutShort(std::move(out), longest);
}

std::string JsonQuoted(std::string_view text) {
    std::string out = "\"";
    // With npos as the limit the size test always holds, so the whole text is written.
    AppendEscaped(out, text, std::string::npos);
    return out + '"';
}

std::string ValueExcerpt(const JsonValue& value) {
    // The containers open so far and how far each has been written.
    struct Open {
        const JsonValue* value;
        std::size_t next;
    };
    std::vector<Open> open;
    std::string out;
    const JsonValue* current = &value;
    // Each turn either writes the value in current or, when that is null, takes the next step in
    // the innermost open container. Stopping past the limit keeps the work small for a large
    // value; CutShort then trims the excess.
    while (out.size() <= LongestExcerpt) {
        if (current != nullptr) {
            switch (current->kind) {
                case Kind::String:
                    out += '"';
                    AppendEscaped(out, current->text, LongestExcerpt);
                    out += '"';
                    break;
                case Kind::Array:
                    out += '[';
                    open.push_back({current, 0});
                    break;
                case Kind::Object:
                    out += '{';
                    open.push_back({current, 0});
                    break;
                default:
                    out += current->text;
                    break;
            }
            current = nullptr;
            continue;
        }
        if (open.empty()) {
            break;
        }
        // The reference is good for this turn only: opening a nested container in the next one
        // pushes onto the vector and may move its entries.
        Open& top = open.back();
        const bool array = top.value->kind == Kind::Array;
        const std::size_t count = array ? top.value->elements.size() : top.value->members.size();
        if (top.next == count) {
            out += array ? ']' : '}';
            open.pop_back();
            continue;
        }
        if (top.next > 0) {
            out += ',';
        }
        if (array) {
            current = &top.value->elements[top.next];
        } else {
            const JsonMember& member = top.value->members[top.next];
            out += '"';
            AppendEscaped(out, member.key, LongestExcerpt);
            out += "\":";
            current = &member.value;
        }
        // Advanced before the child is written, so that on return to this container the next
        // member follows, after a comma.
        ++top.next;
    }
    return CutShort(std::move(out), LongestExcerpt);
}

// Accepts an optional minus and up to 18 digits: "-12" gives -12, while "12.0", "1e3" and a number
// of 19 digits give nothing.
std::optional<long long> IntegerOf(const JsonValue& value) {
    if (value.kind != Kind::Number) {
        return std::nullopt;
    }
    const std::string& text = value.text;
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    // 18 digits cannot overflow; no range of the format comes near them.
    if (text.size() == first || text.size() - first > 18) {
        return std::nullopt;
    }
    long long magnitude = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace volnaris
