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
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Printable(text), shown);
    }
}

}  // namespace
}  // namespace volnaris
