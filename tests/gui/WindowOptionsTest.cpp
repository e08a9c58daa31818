/*
 * Checks the window program's command line at two levels: ParseWindowArgs and CheckQtOptions
 * called directly, then the program itself run as a child process. Accepted arguments are compared
 * with the fields of the parsed options, while refused ones must leave the options empty and give
 * an error that holds an expected fragment. The child runs look at exit status and output, where
 * options of Qt and of the program meet on one command line.
 */
#include "WindowOptions.h"

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "QtOptions.h"

namespace volnaris {
namespace {

TEST(WindowOptions, NoArgumentsOpenTheWindow) {
    const WindowParse parsed = ParseWindowArgs({});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->benchmarkFrames, 0);
}

TEST(WindowOptions, TheBenchmarkReadsItsSceneAsTheRendererDoes) {
    // The width sits at the top of its range 1..2048 and the second source's length at the top of
    // 4..30, so a limit taken as exclusive would fail here.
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
    // The three flags are tried one per run, on either side of --benchmark, and each run also
    // checks that another flag stays off.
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

TEST(WindowOptions, TheBenchmarkTakesAWallAsTheRendererDoes) {
    const WindowParse parsed =
        ParseWindowArgs({"--benchmark", "5", "--size", "2048x1024", "--wall",
                         "0,1000,2047,1000,fixed", "--source", "512,256,12,10,0"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    // Comparing whole optionals covers the wall's presence, line and end in one step, without
    // dereferencing a wall that might not be there.
    const std::optional<TWall> expected = TWall{TSegment{0, 1000, 2047, 1000}, TWallEnd::Fixed};
    EXPECT_EQ(parsed.options->scene.Wall, expected);
    // Negative coordinates and a slanted line are accepted: a wall need not lie inside the field
    // or along an axis.
    const WindowParse free = ParseWindowArgs({"--benchmark", "5", "--wall", "-5,3,7,-9,free"});
    ASSERT_TRUE(free.options.has_value()) << free.error;
    EXPECT_EQ(free.options->scene.Wall->End, TWallEnd::Free);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(free.options->scene.Wall->Line, (TSegment{-5, 3, 7, -9}));
    EXPECT_FALSE(ParseWindowArgs({"--benchmark", "5"}).options->scene.Wall.has_value());
}

TEST(WindowOptions, AFileIsTheSceneToOpen) {
    // The space and the Cyrillic letters must come through byte for byte. A lone file leaves the
    // frame count at 0, the same as a start without arguments.
    const WindowParse parsed = ParseWindowArgs({"/home/teacher/Урок 1.volnaris"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->sceneFile, "/home/teacher/Урок 1.volnaris");
    EXPECT_EQ(parsed.options->benchmarkFrames, 0);
}

TEST(WindowOptions, BadArgumentsAreRefusedWithTheReason) {
    // Some rows differ from a valid line in one detail: 2049 is one past the widest field, and the
    // wall 0,1,0,1,fixed has a valid END, so its two equal ends are what gets it refused.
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
        {{"--wall", "0,1,2,1,fixed"}, "set up --benchmark N"},
        {{"--benchmark", "5", "--wall", "0,1,0,1,fixed"}, "END fixed, free or absorbing"},
        {{"--benchmark", "5", "--wall", "0,1,2,1,hard"}, "END fixed, free or absorbing"},
        {{"--benchmark", "5", "--wall", "0,1,2,1,fixed", "--wall", "0,2,2,2,free"},
         "one wall; this would be the second"},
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
        // The fragment may stand anywhere in the error, so the wording around it can change
        // without touching the table.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
        // No raw byte below 0x20 may remain, line breaks included. A raw 0x9b would pass this
        // loop, so it is the escaped fragments in the table that cover such bytes.
        for (const char byte : parsed.error) {
            EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << parsed.error;
        }
    }
}

// Qt takes the argument after its option, whatever it is: a missing value, or one of the
// program's options in its place, is refused before Qt sees it.
TEST(QtOptions, AValueMissingOrAnOptionInItsPlaceIsRefused) {
    // The rows mix spellings with one dash and two, and put after the option a program option,
    // another option of Qt, a bare "--" or nothing. With nothing after it the message stops at "a
    // value;", otherwise it names the argument found there.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--benchmark", "1", "-platform"}, "volnaris: -platform (an option of Qt) needs a value;"},
        {{"--benchmark", "1", "-platform", "--"},
         "volnaris: -platform (an option of Qt) needs a value, not the option \"--\" after it"},
        {{"-style", "--damping", "0"},
         "-style (an option of Qt) needs a value, not the option "
         "\"--damping\""},
        {{"--stylesheet", "-h"}, "--stylesheet (an option of Qt) needs a value, not the option"},
        {{"-qwindowtitle", "-reverse"}, "-qwindowtitle (an option of Qt) needs a value, not"},
        {{"a.volnaris", "-display"}, "-display (an option of Qt) needs a value;"},
        {{"-platform", "--\x1b[2J"}, "not the option \"--\\x1b[2J\""},
    };
    for (const auto& c : cases) {
        // Accepted arguments give an empty string, in which no fragment is found, so an option
        // wrongly let through fails the check below.
        const std::string refused = CheckQtOptions(c.args);
        EXPECT_NE(refused.find(c.message), std::string::npos) << refused;
    }
}

TEST(QtOptions, QtsOwnWithTheirValuesAndTheProgramsPass) {
    // A value joined with "=" needs no argument after it, -reverse takes none, and a value may
    // begin with a dash, as the geometry -0-0 does.
    const std::vector<std::string> cases[] = {
        {},
        {"--benchmark", "5", "-style", "Fusion", "--damping", "3"},
        {"--style", "Fusion", "a.volnaris"},
        {"-style=Fusion", "-reverse", "--size", "10x10", "--benchmark", "1"},
        {"-qwindowgeometry", "-0-0"},
        {"-qwindowtitle", "Урок 1", "-platform", "offscreen"},
        // Not Qt's: the program's own parser says what is wrong with them.
        {"--platform-x", "--"},
        {"-", "--damping"},
    };
    for (const auto& args : cases) {
        // The first row is empty, so args[0] may only be read after the test for that.
        EXPECT_EQ(CheckQtOptions(args), "") << (args.empty() ? "" : args[0]);
    }
}

// One run of the program. Status 2 goes with arguments refused before Qt sees them, 1 with a
// window Qt could not open, and 0 with a finished benchmark.
struct WindowRun {
    std::vector<std::string> args;
    int status;
    const char* says;  // on standard error, or on standard output for a run that succeeds
};

// The program itself: no run aborts in Qt's fatal error or loses an option of its own.
TEST(QtOptions, NeitherAbortTheProgramNorHideItsOwnOptions) {
    // Left to itself, Qt answers an unknown platform with a fatal error that aborts the process;
    // the "nonsense" row wants an ordinary exit with status 1 instead. The last row shows that
    // --size, placed after an option of Qt, still reaches the program.
    const WindowRun runs[] = {
        {{"--benchmark", "1", "-platform", "--"}, 2, "-platform (an option of Qt) needs a value"},
        {{"--benchmark", "1", "-style", "--damping", "0"},
         2,
         "-style (an option of Qt) needs a value, not the option \"--damping\""},
        {{"--benchmark", "1", "-platform", "nonsense"},
         1,
         "volnaris: Qt could not open the window: "},
        {{"--benchmark", "1", "-style", "Fusion", "--size", "500x300", "--damping", "3"},
         0,
         "field 500x300"},
    };
    for (const WindowRun& run : runs) {
        testing::ChildProcess child(VOLNARIS_WINDOW, run.args);
        const int status = child.wait();
        // Checked apart from the status, so that a child killed by a signal is not mistaken for
        // one that exited with an error.
        EXPECT_EQ(child.endedBy(), 0) << run.says << "\n" << child.err();
        EXPECT_EQ(status, run.status) << run.says << "\n" << child.err();
        const std::string& said = run.status == 0 ? child.out() : child.err();
        EXPECT_NE(said.find(run.says), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace volnaris
