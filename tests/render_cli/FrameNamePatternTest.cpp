/*
 * Checks how a frame name pattern is parsed and expanded. One table holds patterns that must be
 * accepted, with the names and folder they give; the other holds patterns that must be refused,
 * with the exact reason. A last test covers names taken as they stand.
 */
#include <gtest/gtest.h>

#include "FrameNamePattern.h"

namespace volnaris {
namespace {

// Frame 12345 outgrows the short widths: "%04d" pads 7 to 0007 but leaves 12345 uncut.
struct GoodPattern {
    std::string text;
    std::string frame0;
    std::string frame7;
    std::string frame12345;
    std::string folder;
};

// GoogleTest finds this by argument-dependent lookup and shows the parameter as its pattern
// instead of raw bytes.
void PrintTo(const GoodPattern& p, std::ostream* os) {
    *os << p.text;
}

class FrameNamePatternGood : public ::testing::TestWithParam<GoodPattern> {};

TEST_P(FrameNamePatternGood, NamesFramesFromZero) {
    std::string problem;
    const auto pattern = FrameNamePattern::parse(GetParam().text, problem);
    ASSERT_TRUE(pattern) << problem;
    EXPECT_EQ(pattern->nameFor(0), GetParam().frame0);
    EXPECT_EQ(pattern->nameFor(7), GetParam().frame7);
    EXPECT_EQ(pattern->nameFor(12345), GetParam().frame12345);
    EXPECT_EQ(pattern->folder(), GetParam().folder);
    // A counter is there exactly when two frames get different names.
    EXPECT_EQ(pattern->hasCounter(), GetParam().frame0 != GetParam().frame7);
}

// "%%" gives one percent sign in the folder too: "100%%/f" lies in "100%". In "a%%d.png" the pair
// is taken first, so the "d" is plain text and there is no counter.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameNamePatternGood,
    ::testing::Values(
        GoodPattern{"wave%04d.png", "wave0000.png", "wave0007.png", "wave12345.png", "."},
        GoodPattern{"f%d.png", "f0.png", "f7.png", "f12345.png", "."},
        GoodPattern{"%01d", "0", "7", "12345", "."},
        GoodPattern{"out/%09d-x.png", "out/000000000-x.png", "out/000000007-x.png",
                    "out/000012345-x.png", "out"},
        GoodPattern{"100%%/f%%_%03d%%.png", "100%/f%_000%.png", "100%/f%_007%.png",
                    "100%/f%_12345%.png", "100%"},
        GoodPattern{"/tmp/still.png", "/tmp/still.png", "/tmp/still.png", "/tmp/still.png", "/tmp"},
        GoodPattern{"/f%02d", "/f00", "/f07", "/f12345", "/"},
        GoodPattern{"a%%d.png", "a%d.png", "a%d.png", "a%d.png", "."}));

struct BadPattern {
    std::string text;
    std::string problem;
};

void PrintTo(const BadPattern& p, std::ostream* os) {
    *os << p.text;
}

class FrameNamePatternBad : public ::testing::TestWithParam<BadPattern> {};

TEST_P(FrameNamePatternBad, IsRefusedWithTheReason) {
    std::string problem;
    EXPECT_FALSE(FrameNamePattern::parse(GetParam().text, problem));
    EXPECT_EQ(problem, GetParam().problem);
}

// A width needs a leading zero and one digit from 1 to 9, so "%4d", "%00d" and "%010d" are
// refused. In "f%%%" the first two signs pair up and the third stands alone.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameNamePatternBad,
    ::testing::Values(BadPattern{"f%s.png", "\"%s\" is not a frame counter"},
                      BadPattern{"f%n.png", "\"%n\" is not a frame counter"},
                      BadPattern{"f%-4d.png", "\"%-4d\" is not a frame counter"},
                      BadPattern{"f%4d.png", "\"%4d\" is not a frame counter"},
                      BadPattern{"f%00d.png", "\"%00d\" is not a frame counter"},
                      BadPattern{"f%010d.png", "\"%010d\" is not a frame counter"},
                      BadPattern{"f%ld.png", "\"%ld\" is not a frame counter"},
                      BadPattern{"f%x.png", "\"%x\" is not a frame counter"},
                      BadPattern{"f%", "\"%\" is not a frame counter"},
                      BadPattern{"f%%%", "\"%\" is not a frame counter"},
                      BadPattern{"f%d_%d.png", "it has two frame counters"},
                      BadPattern{"f%d%04d.png", "it has two frame counters"},
                      BadPattern{"run%d/f.png", "the frame counter is in a folder name"}));

// Parsed as a pattern, the same text would name frame 3 "a3%.png".
TEST(FrameNamePattern, ALiteralNameKeepsItsPercentSigns) {
    const FrameNamePattern name = FrameNamePattern::literal("a%d%%.png");
    EXPECT_FALSE(name.hasCounter());
    EXPECT_EQ(name.nameFor(3), "a%d%%.png");
}

}  // namespace
}  // namespace volnaris
