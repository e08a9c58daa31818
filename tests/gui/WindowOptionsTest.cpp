#include "WindowOptions.h"

#include <gtest/gtest.h>

namespace volnaris {
namespace {

TEST(WindowOptions, NoArgumentsOpenTheWindow) {
    const WindowParse parsed = ParseWindowArgs({});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->benchmarkFrames, 0);
}

TEST(WindowOptions, TheBenchmarkReadsItsSceneAsTheRendererDoes) {
    const WindowParse parsed =
        ParseWindowArgs({"--benchmark", "50", "--size", "2048x1024", "--source", "512,256,12,10,0",
                         "--source", "-9999,9999,30,1,360", "--damping", "10"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    const WindowOptions& o = *parsed.options;
    EXPECT_EQ(o.benchmarkFrames, 50);
    EXPECT_EQ(o.scene.FieldWidth, 2048);
    EXPECT_EQ(o.scene.FieldHeight, 1024);
    ASSERT_EQ(o.scene.Sources.size(), 2u);
    EXPECT_EQ(o.scene.Sources[1].X, -9999);
    EXPECT_EQ(o.scene.Sources[1].Phi, 360);
    EXPECT_EQ(o.scene.DampingPosition, 10);
    EXPECT_FALSE(o.explorer);
    const WindowParse open = ParseWindowArgs({"--explorer", "--benchmark", "5"});
    ASSERT_TRUE(open.options.has_value()) << open.error;
    EXPECT_TRUE(open.options->explorer);
    EXPECT_FALSE(open.options->sound);
    const WindowParse sound = ParseWindowArgs({"--benchmark", "5", "--sound"});
    ASSERT_TRUE(sound.options.has_value()) << sound.error;
    EXPECT_TRUE(sound.options->sound);
    EXPECT_FALSE(sound.options->explorer);
    EXPECT_FALSE(sound.options->screen);
    const WindowParse screen = ParseWindowArgs({"--screen", "--benchmark", "5"});
    ASSERT_TRUE(screen.options.has_value()) << screen.error;
    EXPECT_TRUE(screen.options->screen);
    EXPECT_FALSE(screen.options->explorer);
}

TEST(WindowOptions, AFileIsTheSceneToOpen) {
    const WindowParse parsed = ParseWindowArgs({"/home/teacher/Урок 1.volnaris"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->sceneFile, "/home/teacher/Урок 1.volnaris");
    EXPECT_EQ(parsed.options->benchmarkFrames, 0);
}

TEST(WindowOptions, BadArgumentsAreRefusedWithTheReason) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--benchmark", "0"}, "--benchmark: \"0\" is not allowed; expected a frame count in"},
        {{"--benchmark"}, "--benchmark needs a value"},
        {{"--benchmark", "5", "--size", "2049x10"}, "expected WxH with W in 1..2048"},
        {{"--benchmark", "5", "--source", "1,1,3,10,0"}, "LEN in 4..30"},
        {{"--benchmark", "5", "--damping", "21"}, "expected an integer in 0..20"},
        {{"--size", "300x200"}, "set up --benchmark N"},
        {{"--explorer"}, "set up --benchmark N"},
        {{"--sound"}, "set up --benchmark N"},
        {{"--screen"}, "set up --benchmark N"},
        {{"--frames", "3"}, "unknown argument \"--frames\""},
        {{"a.volnaris", "b.volnaris"}, "one scene file at a time; \"b.volnaris\" is a second"},
        {{"a.volnaris", "--benchmark", "5"}, "it does not go with --benchmark N"},
        // Control bytes of an argument reach the terminal escaped, never raw.
        {{"--x\x1b]0;t\a\x1b[2J"}, "unknown argument \"--x\\x1b]0;t\\x07\\x1b[2J\""},
        {{"--benchmark", "5", "--damping", "1\n2\r\x9b"}, "\"1\\n2\\r\\x9b\" is not allowed"},
        {{"a.volnaris", "b\xc2\x9b.volnaris"}, "\"b\\xc2\\x9b.volnaris\" is a second"},
    };
    for (const auto& c : cases) {
        const WindowParse parsed = ParseWindowArgs(c.args);
        EXPECT_FALSE(parsed.options.has_value()) << c.message;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
        for (const char byte : parsed.error) {
            EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << parsed.error;
        }
    }
}

}  // namespace
}  // namespace volnaris
