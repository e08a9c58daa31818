// The JSON layer under the scene reader, on its own: what RFC 8259 takes and what it refuses,
// with the reader's own rules on top (a byte order mark at the start, each key once, bounded
// nesting). A value is a number as written or a string decoded to UTF-8.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "SceneJson.h"

namespace volnaris {
namespace {

using Kind = JsonValue::Kind;

// One input with its expected outcome. Whether kind is set decides which half of the test runs,
// and expected changes its meaning with it: the exact text of a value, or a fragment of the
// failure phrase.
struct JsonCase {
    const char* name;
    std::string text;
    std::optional<Kind> kind;  ///< nothing: refused as no JSON
    std::string expected;  ///< the value's text as JsonValue keeps it; for a refusal, words of why
};

// GoogleTest finds this function through the type's namespace and prints the case by name, instead
// of dumping the bytes of the struct.
void PrintTo(const JsonCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes a plain Kind, so the optional is filled and the test takes its reading branch.
JsonCase Reads(const char* name, std::string text, Kind kind, std::string value) {
    return {name, std::move(text), kind, std::move(value)};
}

// Leaves the kind empty, which sends the test into its refusal branch. The reason need only be a
// part of the phrase, so the rest of the wording is free to change.
JsonCase Refused(const char* name, std::string text, std::string why) {
    return {name, std::move(text), std::nullopt, std::move(why)};
}

class JsonText : public ::testing::TestWithParam<JsonCase> {};

// Run once for each case of the three suites below. The suite name, this test's name and the case
// name together make up the full name in the report.
TEST_P(JsonText, ReadsOrRefusesAsTheStandardSays) {
    const JsonCase& c = GetParam();
    const JsonParse parse = ParseJsonText(c.text);
    if (!c.kind) {
        // The message reads the value only when the assertion fails, which is exactly when there
        // is a value to read.
        ASSERT_FALSE(parse.value) << "read as " << parse.value->text;
        // The cases here are refusals of syntax; repeated keys and excessive depth have kinds of
        // their own and separate tests further down.
        EXPECT_EQ(parse.failure.kind, JsonFailure::Kind::Syntax);
        EXPECT_NE(parse.failure.phrase.find(c.expected), std::string::npos) << parse.failure.phrase;
        // A refused text has no value, so the checks below must not be reached.
        return;
    }
    ASSERT_TRUE(parse.value) << parse.failure.phrase;
    EXPECT_EQ(parse.value->kind, *c.kind);
    // Compared exactly: a number keeps its spelling, so 1E+2 is not turned into 100, while a
    // string is compared after its escapes are decoded.
    EXPECT_EQ(parse.value->text, c.expected);
}

const std::string Bom = "\xEF\xBB\xBF";

// In the first case, 0xD83D and 0xDE00 join to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, four
// bytes in UTF-8. HighestPair gives U+10FFFF, the last code point; the bytes of BeyondUnicode
// would be the one after it. A high surrogate must be followed at once by an escaped low one, and
// a low one may not stand first. NulEscape passes its length because a string built from a plain
// literal would stop at the NUL. Each name becomes part of a test name, so it must be unique in
// its suite and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Strings, JsonText,
    ::testing::Values(
        Reads("SurrogatePair", R"("\ud83d\ude00")", Kind::String, "\xF0\x9F\x98\x80"),
        Reads("SurrogatePairInCapitals", R"("\uD834\uDD1E")", Kind::String, "\xF0\x9D\x84\x9E"),
        Reads("HighestPair", R"("\udbff\udfff")", Kind::String, "\xF4\x8F\xBF\xBF"),
        Refused("LoneHighSurrogate", R"("\ud800")", "high surrogate without its low"),
        Refused("HighSurrogateThenALetter", R"("\ud800a")", "high surrogate without its low"),
        Refused("HighSurrogateThenAnotherEscape", R"("\ud800\n")",
                "high surrogate without its low"),
        Refused("TwoHighSurrogates", R"("\ud800\ud800")", "high surrogate without its low"),
        Refused("HighSurrogateThenAnotherCharacter", R"("\ud800\u0041")",
                "high surrogate without its low"),
        Refused("LoneLowSurrogate", R"("\udc00")", "lone low surrogate"),
        Refused("LoneLowSurrogateAtTheTop", R"("\udfff")", "lone low surrogate"),
        Refused("LowSurrogateBetweenLetters", R"("a\ude00b")", "lone low surrogate"),
        Refused("ReversedPair", R"("\ude00\ud83d")", "lone low surrogate"),
        Refused("SurrogateWrittenAsUtf8", "\"\xED\xA0\x80\"", "invalid UTF-8"),
        Reads("EveryShortEscape", R"("\"\\\/\b\f\n\r\t")", Kind::String, "\"\\/\b\f\n\r\t"),
        Reads("NulEscape", R"("a\u0000b")", Kind::String, std::string("a\0b", 3)),
        Reads("TwoByteEscape", R"("\u00e9")", Kind::String, "\xC3\xA9"),
        Reads("ThreeByteEscape", R"("\u20AC")", Kind::String, "\xE2\x82\xAC"),
        Reads("LineSeparatorEscape", R"("\u2028")", Kind::String, "\xE2\x80\xA8"),
        Reads("RawDelete", "\"\x7F\"", Kind::String, "\x7F"),
        Reads("RawFourBytes", "\"\xF0\x9F\x98\x80\"", Kind::String, "\xF0\x9F\x98\x80"),
        Refused("EscapedApostrophe", R"("\'")", "expected an escape"),
        Refused("EscapeOfALetter", R"("\a")", "expected an escape"),
        Refused("HexEscape", R"("\x41")", "expected an escape"),
        Refused("CapitalUEscape", R"("\U0041")", "expected an escape"),
        Refused("ShortUnicodeEscape", R"("\u12")", "four hexadecimal digits"),
        Refused("UnicodeEscapeNotHex", R"("\u12G4")", "four hexadecimal digits"),
        Refused("EscapeAtTheEnd", "\"\\", "ends inside a string"),
        Refused("RawTab", "\"a\tb\"", "control character"),
        Refused("RawNewline", "\"a\nb\"", "control character"),
        Refused("Unclosed", R"("abc)", "ends inside a string"),
        Refused("SingleQuotes", "'abc'", "expected a value"),
        Refused("CutUtf8", "\"\xC3\"", "invalid UTF-8"),
        Refused("OverlongUtf8", "\"\xC0\xAF\"", "invalid UTF-8"),
        Refused("BeyondUnicode", "\"\xF4\x90\x80\x80\"", "invalid UTF-8")),
    [](const ::testing::TestParamInfo<JsonCase>& param) { return std::string(param.param.name); });

// Many refusals follow from where the number ends. In 01 the 0 is a complete value, so the 1 is
// reported as text after it; inside an array the same digit is met where a comma or bracket should
// stand, hence the different phrase in the last case. After a minus, a decimal point or an
// exponent at least one digit is required, so the phrase names the missing digit. 1e400 is
// accepted although a double ends near 1.8e308: at this layer a number is text, and its range is
// not judged.
INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonText,
    ::testing::Values(Reads("Zero", "0", Kind::Number, "0"),
                      Reads("MinusZero", "-0", Kind::Number, "-0"),
                      Reads("ExponentWithPlus", "1E+2", Kind::Number, "1E+2"),
                      Reads("ExponentWithMinus", "1e-2", Kind::Number, "1e-2"),
                      Reads("ExponentWithLeadingZeros", "1e007", Kind::Number, "1e007"),
                      Reads("Fraction", "-0.50", Kind::Number, "-0.50"),
                      Reads("BeyondADouble", "1e400", Kind::Number, "1e400"),
                      Reads("BeyondEveryInteger", "123456789012345678901234567890", Kind::Number,
                            "123456789012345678901234567890"),
                      Reads("SpaceAround", " \t\r\n7\n", Kind::Number, "7"),
                      Refused("LeadingPlus", "+1", "expected a value"),
                      Refused("LeadingZero", "01", "after the JSON value"),
                      Refused("NegativeLeadingZero", "-01", "after the JSON value"),
                      Refused("TwoZeros", "00", "after the JSON value"),
                      Refused("NoIntegerPart", ".5", "expected a value"),
                      Refused("MinusWithoutIntegerPart", "-.5", "expected a digit"),
                      Refused("NoFraction", "1.", "digit after the decimal point"),
                      Refused("NoFractionBeforeExponent", "1.e5", "digit after the decimal point"),
                      Refused("LoneMinus", "-", "expected a digit"),
                      Refused("TwoMinuses", "--1", "expected a digit"),
                      Refused("MinusAndSpace", "- 1", "expected a digit"),
                      Refused("NoExponent", "1e", "digit in the exponent"),
                      Refused("ExponentOnlySigned", "1e+", "digit in the exponent"),
                      Refused("ExponentTwoSigns", "1e+-2", "digit in the exponent"),
                      Refused("TwoExponents", "1e2e3", "after the JSON value"),
                      Refused("FractionalExponent", "1e2.5", "after the JSON value"),
                      Refused("TwoPoints", "1.2.3", "after the JSON value"),
                      Refused("Hexadecimal", "0x1F", "after the JSON value"),
                      Refused("DigitGroups", "1_000", "after the JSON value"),
                      Refused("DecimalComma", "1,5", "after the JSON value"),
                      Refused("Infinity", "Infinity", "expected a value"),
                      Refused("MinusInfinity", "-Infinity", "expected a digit"),
                      Refused("NotANumber", "NaN", "expected a value"),
                      Refused("ArabicIndicDigit", "\xD9\xA1", "expected a value"),
                      Refused("FullWidthDigit", "\xEF\xBC\x91", "expected a value"),
                      Refused("LetterAfter", "12a", "after the JSON value"),
                      Refused("LeadingZeroInAnArray", "[01]", "expected ',' or ']'")),
    [](const ::testing::TestParamInfo<JsonCase>& param) { return std::string(param.param.name); });

// A byte order mark is skipped once, at the very start; after a space, twice or cut short it is no
// value, and inside a string it is ordinary content. Where a hex escape is followed by the digit
// 1, the literal is split and joined with +, because "\xFE1" would be read as one longer escape.
// White space is limited to the four characters JSON knows, so a form feed or no-break space is
// refused. A literal with letters after it, such as falsey, is read as false with something left
// over.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonText,
    ::testing::Values(
        Reads("ByteOrderMark", Bom + "\"a\"", Kind::String, "a"),
        Reads("ByteOrderMarkThenSpace", Bom + " \n1", Kind::Number, "1"),
        Reads("ByteOrderMarkInsideAString", "\"" + Bom + "\"", Kind::String, Bom),
        Refused("TwoByteOrderMarks", Bom + Bom + "1", "expected a value"),
        Refused("ByteOrderMarkAfterSpace", " " + Bom + "1", "expected a value"),
        Refused("ByteOrderMarkAlone", Bom, "expected a value"),
        Refused("ByteOrderMarkCut", Bom.substr(0, 2) + "1", "expected a value"),
        Refused("Utf16ByteOrderMark", std::string("\xFF\xFE") + "1", "expected a value"),
        Reads("True", "true", Kind::Boolean, "true"), Reads("Null", "null", Kind::Null, "null"),
        Refused("CapitalTrue", "True", "expected a value"),
        Refused("CutLiteral", "nul", "expected a value"),
        Refused("LiteralWithMore", "falsey", "after the JSON value"),
        Refused("Empty", "", "expected a value"), Refused("OnlySpace", " \n", "expected a value"),
        Refused("FormFeedAsSpace", "\f1", "expected a value"),
        Refused("NoBreakSpaceAsSpace", std::string("\xC2\xA0") + "1", "expected a value"),
        Refused("TwoValues", "1 2", "after the JSON value"),
        Refused("TrailingCommaInArray", "[1,]", "expected a value"),
        Refused("TrailingCommaInObject", R"({"a": 1,})", "expected a key"),
        Refused("LineComment", "// c\n1", "expected a value"),
        Refused("BlockComment", "/* c */ 1", "expected a value"),
        Refused("KeyWithoutQuotes", "{a: 1}", "expected a key"),
        Refused("MissingColon", R"({"a" 1})", "expected ':'"),
        Refused("ColonInArray", R"(["a": 1])", "expected ',' or ']'")),
    [](const ::testing::TestParamInfo<JsonCase>& param) { return std::string(param.param.name); });

TEST(JsonTextStructure, KeepsMembersInTheirOrderAndRefusesAKeyTwiceEvenWhenEscaped) {
    const JsonParse parse = ParseJsonText(R"({"b": [1, {"c": "d"}], "a": {}})");
    ASSERT_TRUE(parse.value) << parse.failure.phrase;
    ASSERT_EQ(parse.value->members.size(), 2u);
    // The text puts b before a, so a parser that sorted its keys would fail here.
    EXPECT_EQ(parse.value->members[0].key, "b");
    EXPECT_EQ(parse.value->members[1].key, "a");
    const JsonValue* b = parse.value->find("b");
    ASSERT_TRUE(b != nullptr);
    ASSERT_EQ(b->elements.size(), 2u);
    EXPECT_EQ(b->elements[1].find("c")->text, "d");

    const JsonParse twice = ParseJsonText(R"({"s": [{"x": 1, "\u0078": 2}]})");
    ASSERT_FALSE(twice.value);
    EXPECT_EQ(twice.failure.kind, JsonFailure::Kind::DuplicateKey);
    // The object is the first and sole element of the array, so the path counts elements from 1,
    // and it shows the key in its decoded form.
    EXPECT_EQ(twice.failure.keyPath, "s[1].x");
}

TEST(JsonTextStructure, NestsAsDeepAsAllowedAndNoDeeper) {
    // Builds empty arrays inside one another; nested(2) is [[]].
    const auto nested = [](int levels) {
        return std::string(static_cast<std::size_t>(levels), '[') +
               std::string(static_cast<std::size_t>(levels), ']');
    };
    // The limit itself is still allowed; the next text is one level past it.
    EXPECT_TRUE(ParseJsonText(nested(MaxJsonDepth)).value);
    const JsonParse deeper = ParseJsonText(nested(MaxJsonDepth + 1));
    ASSERT_FALSE(deeper.value);
    EXPECT_EQ(deeper.failure.kind, JsonFailure::Kind::TooDeep);
    // Each bracket takes one column, counted from 1, so the refusal points at the first bracket
    // that goes too deep and not at the end of the text.
    EXPECT_EQ(deeper.failure.column, MaxJsonDepth + 1);
}

TEST(JsonTextStructure, SaysWhereTheReadingStopped) {
    // The third line is three spaces, a 2 and two commas. The first comma, in column 5, is valid;
    // the second, in column 6, stands where a value should begin. Lines and columns both count
    // from 1.
    const JsonParse parse = ParseJsonText("{\n  \"a\": [1,\n   2,,\n  ]\n}");
    ASSERT_FALSE(parse.value);
    EXPECT_EQ(parse.failure.line, 3);
    EXPECT_EQ(parse.failure.column, 6);
    // The phrase has to name the character found, not just its place.
    EXPECT_NE(parse.failure.phrase.find("unexpected ','"), std::string::npos)
        << parse.failure.phrase;
}

}  // namespace
}  // namespace volnaris
