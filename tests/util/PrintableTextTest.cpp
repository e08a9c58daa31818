#include "PrintableText.h"

#include <gtest/gtest.h>

namespace volnaris {
namespace {

TEST(PrintableText, EscapesControlsAndKeepsLetters) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain a.png", "plain a.png"},
        {"line\nbreak", "line\\nbreak"},
        {"tab\there\r", "tab\\there\\r"},
        {"\x1b[2J", "\\x1b[2J"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\slash"},
        {"Волна λ 波.png", "Волна λ 波.png"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                  // C1 control CSI in UTF-8
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},  // the first character after the C1 block
        {"\x9b"
         "2J",
         "\\x9b2J"},  // a lone 8-bit CSI is no UTF-8
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xe2\x82", "\\xe2\\x82"},           // a sequence cut short
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xf0\x9f\x8c\x8a", "\xf0\x9f\x8c\x8a"},
        {"", ""},
        // What reorders, breaks or hides the text around it shows as its code point.
        {"photo\u202egnp.exe", "photo\\u202egnp.exe"},  // drawn as "photoexe.png"
        {"\u061c\u200e\u200f", "\\u061c\\u200e\\u200f"},
        {"\u202a\u202b\u202c\u202d", "\\u202a\\u202b\\u202c\\u202d"},
        {"\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"},
        {"a\u2028b\u2029c", "a\\u2028b\\u2029c"},
        {"a\u200bb\u2060c\ufeffd", "a\\u200bb\\u2060c\\ufeffd"},
        {"\u206a\ufff9x\ufffb", "\\u206a\\ufff9x\\ufffb"},
        // Their neighbours, and the joiners and marks that scripts and emoji need.
        {"\u2027\u202f\u2065\u2070", "\u2027\u202f\u2065\u2070"},
        {"\u200c\u200d\ufe0f\u0645", "\u200c\u200d\ufe0f\u0645"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Printable(text), shown);
    }
}

}  // namespace
}  // namespace volnaris
