#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace volnaris {

namespace printable_detail {

/** Length of the valid UTF-8 sequence starting at `at`, or 0 when the bytes there are not one. */
inline std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

inline void AppendHex(std::string& out, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

/** The code point of the valid UTF-8 sequence of `length` bytes at `at`. */
inline char32_t CodePoint(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    if (length == 1) {
        return byte(0);
    }
    char32_t code = byte(0) & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return code;
}

/**
 * Invisible characters that change how the text around them is shown: the bidirectional
 * controls, which draw what follows them reversed or moved, the line and paragraph separators,
 * which break the line, and the zero-width characters and annotation marks that hide text or make
 * two different names look alike. Joiners (U+200C, U+200D) and variation selectors stay: scripts
 * and emoji need them.
 */
inline bool IsHiddenFormat(char32_t code) {
    return code == 0x061C ||                      // Arabic letter mark
           code == 0x200B ||                      // zero width space
           code == 0x200E || code == 0x200F ||    // left-to-right and right-to-left marks
           (code >= 0x2028 && code <= 0x202E) ||  // separators, embeddings and overrides
           (code >= 0x2060 && code <= 0x2064) ||  // word joiner, invisible operators
           (code >= 0x2066 && code <= 0x206F) ||  // isolates, deprecated format controls
           code == 0xFEFF ||                      // zero width no-break space
           (code >= 0xFFF9 && code <= 0xFFFB);    // interlinear annotation
}

/** `\u202e`: the form JSON writes, so that a character reads the same in any message. */
inline void AppendCodePoint(std::string& out, char32_t code) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kDigits[(code >> shift) & 0xF];
    }
}

}  // namespace printable_detail

/**
 * The text with every control character written as an escape (\n, \r, \t, \x1b), and so are
 * the C1 controls and bytes that are not UTF-8: a message that echoes a user's value stays one
 * line and sends the terminal nothing but text. The invisible characters of IsHiddenFormat are
 * written as \u202e, so that nothing a stranger wrote reorders or hides the rest of the message.
 * Letters of any script pass unchanged.
 */
inline std::string Printable(std::string_view text) {
    using namespace printable_detail;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += text[i++];
            continue;
        }
        if (byte == '\n' || byte == '\r' || byte == '\t') {
            out += byte == '\n' ? "\\n" : byte == '\r' ? "\\r" : "\\t";
            ++i;
            continue;
        }
        const std::size_t length = byte >= 0x80 ? Utf8Length(text, i) : 0;
        // U+0080..U+009F, the C1 controls, are 0xC2 0x80..0x9F in UTF-8.
        const bool c1 =
            length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) < 0xA0;
        if (length == 0 || c1) {
            AppendHex(out, byte);
            ++i;
            continue;
        }
        if (const char32_t code = CodePoint(text, i, length); IsHiddenFormat(code)) {
            AppendCodePoint(out, code);
            i += length;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace volnaris
