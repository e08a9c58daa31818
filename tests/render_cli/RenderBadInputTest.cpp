/*
 * Feeds RenderMain a table of argument lists that it must refuse, and holds the refusals to one
 * contract: status ExitBadInput, nothing on the output stream, a single line on the error stream
 * that contains the row's text, and no file left behind. The parameterised test takes a row, puts
 * real paths into it, adds valid outputs where the row does not manage its own, and runs the
 * command in this process with string streams. A new case normally needs just a new row in the
 * table at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "RenderCommand.h"
#include "TempFolder.h"

#include <algorithm>

namespace volnaris {
namespace {

// One row of the table. The arguments are what a user would type after the program's name, already
// split, so spaces, empty strings and control characters reach the parser unchanged. The text to
// find is compared literally, including case and the quotes around a value; it can be a short
// fragment where another row already pins the full wording.
struct BadInput {
    std::vector<std::string> args;
    std::string mentions;  // the option and the offending value, or what is wrong
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the row when a
// test fails; without it the struct would be printed as raw bytes. It therefore has to stay in the
// namespace of BadInput. Arguments are joined with single spaces and not quoted, so an empty
// argument shows up only as two spaces in a row.
void PrintTo(const BadInput& input, std::ostream* os) {
    for (std::size_t i = 0; i < input.args.size(); ++i) {
        *os << (i == 0 ? "" : " ") << input.args[i];
    }
}

const std::string S = "--source";
// A source that is valid in all five fields, X, Y, LEN, AMP and PHI: length 12 lies in 4..30 and
// amplitude 10 in 1..10. A row that uses it must be refused for some other reason, such as a sixth
// source or a --select beyond the sources given.
const std::string Ok = "10,10,12,10,0";

// The fixture carries nothing but the parameter. Files live in a TempFolder made inside the test
// body, so rows cannot see each other's leftovers and may run in any order.
class RenderBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(RenderBadInput, IsRefusedWithOneLineAndStatusTwoAndNoFile) {
    testing::TempFolder folder;
    const std::string png = folder.path() / "out.png";
    const std::string grid = folder.path() / "out.grid";
    // A copy, because GetParam returns a const reference to the stored row and the loop below
    // rewrites arguments in place.
    std::vector<std::string> args = GetParam().args;
    // Rows about frames and benchmarks give their own outputs, "@/" standing for the folder.
    bool ownOutputs = false;
    for (std::string& arg : args) {
        // Only these three options, matched as whole arguments, switch the added outputs off. Rows
        // with --section-csv or --wav alone still get them, and one depends on it: "@/out.png" as
        // the target of --section-csv becomes the very path that -o receives below, which produces
        // the "both name" message.
        ownOutputs = ownOutputs || arg == "--benchmark" || arg == "--frames" || arg == "--animate";
        // The search is anchored at position 0, so "@/" inside a value is left alone. Both
        // characters must go: appending a path that still begins with a slash would replace the
        // folder instead of extending it. What follows is kept as written, so "@/./same" still
        // reaches the program with its redundant "./" and tests that two spellings of one file are
        // recognised.
        if (arg.rfind("@/", 0) == 0) {
            arg = (folder.path() / arg.substr(2)).string();
        }
    }
    // Rows that manage their outputs must not get extra ones. "--frames 2" alone has to fail for
    // having nowhere to write, and "--benchmark 3 --marks sources" for lacking -o; an added -o
    // would lead to a different message or a repeated option.
    if (!ownOutputs) {
        // Valid outputs make the bad argument the only thing to complain about, and give the check
        // for an empty folder something to catch. They go in front because some rows end in an
        // option without its value: with {"--size"}, an -o placed behind it would follow --size
        // where its value is expected, and the row would no longer test "--size needs a value".
        args.insert(args.begin(), {"-o", png, "--grid", grid});
    }
    std::ostringstream out, err;
    EXPECT_EQ(RenderMain(args, out, err), ExitBadInput);
    // A refused run must not print the max_amplitude line that a successful one begins with, so a
    // script reading the output cannot mistake it for a result.
    EXPECT_EQ(out.str(), "");
    const std::string message = err.str();
    // Counting line ends also checks the escaping of values. The row with "1\n2" for --damping
    // would give two of them if the value were echoed raw; shown as a backslash and an n, it
    // leaves just the one that ends the message.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    // The folder must be empty, not merely free of the named outputs, so a temporary file left by
    // a run that began writing before it had checked its arguments fails here too.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// GoogleTest numbers the rows from zero in the test names, so inserting one renumbers those after
// it. Many rows sit just outside a limit: 2049 against 2048, or x = 334 in a field whose columns
// are 0..333. A source of length 12 repeats after 2 * 12 = 24 frames; lengths 23, 29 and 30 repeat
// together after 2 * 20010 = 40020, above the 10000 allowed. Frames count from 0, so with 12 of
// them the last picture is f11.png, which is why that name collides with the GIF.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderBadInput,
    ::testing::Values(
        BadInput{{"--size", "0x5"},
                 "--size: \"0x5\" is not allowed; expected WxH with W in 1..2048"},
        BadInput{{"--size", "2049x10"}, "\"2049x10\""},
        BadInput{{"--size", "10x1025"}, "\"10x1025\""},
        BadInput{{"--size", "10x10x"}, "\"10x10x\""}, BadInput{{"--size", "+10x10"}, "\"+10x10\""},
        BadInput{{"--size", "10X10"}, "\"10X10\""}, BadInput{{"--size", " 10x10"}, "\" 10x10\""},
        BadInput{{S, "1,2,3"}, "--source: \"1,2,3\""},
        BadInput{{S, "10000,0,12,10,0"}, "X and Y in -9999..9999"},
        BadInput{{S, "0,-10000,12,10,0"}, "\"0,-10000,12,10,0\""},
        BadInput{{S, "0,0,3,10,0"}, "LEN in 4..30"},
        BadInput{{S, "0,0,31,10,0"}, "\"0,0,31,10,0\""},
        BadInput{{S, "0,0,12,0,0"}, "AMP in 1..10"},
        BadInput{{S, "0,0,12,11,0"}, "\"0,0,12,11,0\""},
        BadInput{{S, "0,0,12,10,-1"}, "PHI in 0..360"}, BadInput{{S, "0,0,12,10,361"}, "361"},
        BadInput{{S, "0,0,12,10,0,"}, "\"0,0,12,10,0,\""}, BadInput{{S, "0x1,0,12,10,0"}, "0x1"},
        BadInput{{S, "0,0,12.5,10,0"}, "12.5"},
        BadInput{{S, Ok, S, Ok, S, Ok, S, Ok, S, Ok, S, "1,1,4,1,0"}, "sixth"},
        BadInput{{S, "0,0,12,10,0,10000001"},
                 "START (the frame it is switched on at, in -10000000..10000000)"},
        BadInput{{S, "0,0,12,10,0,5,-1"}, "PULSE (periods it sends, in 0..1000, 0: it keeps on)"},
        BadInput{{S, "0,0,12,10,0,5,1001"}, "\"0,0,12,10,0,5,1001\""},
        BadInput{{S, "0,0,12,10,0,5,1,1"}, "\"0,0,12,10,0,5,1,1\""},
        BadInput{
            {"--wall", "0,0,10,10"},
            "--wall: \"0,0,10,10\" is not allowed; expected X1,Y1,X2,Y2,END: two different "
            "points with X and Y in -9999..9999 on the wall's line, END fixed, free or absorbing"},
        BadInput{{"--wall", "0,0,10,10,hard"}, "\"0,0,10,10,hard\""},
        BadInput{{"--wall", "5,5,5,5,fixed"}, "\"5,5,5,5,fixed\""},
        BadInput{{"--wall", "0,0,10000,10,free"}, "\"0,0,10000,10,free\""},
        BadInput{{"--wall", "0,0,10,10,free,"}, "\"0,0,10,10,free,\""},
        BadInput{{S, Ok, "--wall", "0,0,1,1,free", "--wall", "0,0,1,1,free"},
                 "--wall is given twice"},
        BadInput{{"--damping", "21"},
                 "--damping: \"21\" is not allowed; expected an integer in 0..20"},
        BadInput{{"--damping", "-1"}, "\"-1\""}, BadInput{{"--damping", "1.5"}, "\"1.5\""},
        BadInput{{"--frame", "abc"}, "--frame: \"abc\""}, BadInput{{"--frame", "12abc"}, "12abc"},
        BadInput{{"--frame", "99999999999"}, "99999999999"},
        BadInput{{S, Ok, S, Ok, "--select", "3"},
                 "--select: \"3\" is not allowed; expected a source number in 1..2"},
        BadInput{{"--select", "0"}, "--select: \"0\""},
        BadInput{{"--probe", "1"}, "--probe: \"1\""}, BadInput{{"--probe", "1,2,3"}, "\"1,2,3\""},
        BadInput{{"--unknown"}, "unknown option \"--unknown\""},
        BadInput{{"picture.png"}, "picture.png"}, BadInput{{"--size"}, "--size needs a value"},
        BadInput{{"--size", "10x10", "--size", "20x20"}, "--size is given twice"},
        BadInput{{"--help=yes"}, "--help takes no value"},
        BadInput{{"--benchmark", "0"}, "--benchmark: \"0\""},
        BadInput{{"--benchmark", "3", "-o", "x.png"}, "--benchmark writes no file"},
        BadInput{{"--reference"}, "--reference is only allowed with --benchmark"},
        BadInput{{"--frames", "0", "--animate", "@/a.gif"},
                 "--frames: \"0\" is not allowed; expected a frame count in 1..100000 or the word "
                 "period"},
        BadInput{{"--frames", "100001", "--animate", "@/a.gif"}, "\"100001\""},
        BadInput{{"--frames", "-3", "--animate", "@/a.gif"}, "\"-3\""},
        BadInput{{"--frames", "Period", "--animate", "@/a.gif"}, "\"Period\""},
        BadInput{{"--frames", "", "--animate", "@/a.gif"}, "--frames: \"\""},
        BadInput{{"--frames", "2", "--frames", "3", "--animate", "@/a.gif"},
                 "--frames is given twice"},
        BadInput{{"--frames", "2"}, "--frames needs somewhere to write them"},
        BadInput{{"--animate", ""}, "--animate: \"\" is not allowed; expected a file name"},
        BadInput{{"--animate", "@/a.gif", "--fps", "0"},
                 "--fps: \"0\" is not allowed; expected an integer in 1..100"},
        BadInput{{"--animate", "@/a.gif", "--fps", "101"}, "\"101\""},
        BadInput{{"--animate", "@/a.gif", "--fps", "2.5"}, "\"2.5\""},
        BadInput{{"--fps", "30"}, "--fps sets the frame delay of a GIF; it needs --animate"},
        BadInput{{"--quiet=yes"}, "--quiet takes no value"},
        BadInput{{"--frames", "3", "-o", "@/still.png"},
                 "still.png\" is not allowed; expected a frame counter such as %04d in the name "
                 "to number 3 frames"},
        BadInput{{"--frames", "3", "-o", "@/x%s.png"}, "but \"%s\" is not a frame counter"},
        BadInput{{"--frames", "3", "-o", "@/x%n.png"}, "\"%n\" is not a frame counter"},
        BadInput{{"--frames", "3", "-o", "@/x%-4d.png"}, "\"%-4d\" is not a frame counter"},
        BadInput{{"--frames", "3", "-o", "@/x%.png"}, "is not a frame counter"},
        BadInput{{"--frames", "1", "-o", "@/x%d%d.png"}, "it has two frame counters"},
        BadInput{{"--frames", "3", "-o", "@/run%d/x.png"}, "the frame counter is in a folder name"},
        BadInput{{"--frames", "3", "--animate", "@/a.gif", "--grid", "@/g.grid"},
                 "--grid writes a single frame; it cannot go with --frames giving 3 frames"},
        BadInput{{"--frames", "3", "--animate", "@/a.gif", "--probe", "1,1"},
                 "--probe reads a single frame"},
        BadInput{{S, "0,0,12,10,0", "--frames", "period", "--animate", "@/a.gif", "--probe", "1,1"},
                 "--frames giving 24 frames"},
        BadInput{{"--view", "amplitudes"},
                 "--view: \"amplitudes\" is not allowed; expected displacement or amplitude"},
        BadInput{{"--view", "amplitude", "--frames", "3", "--animate", "@/a.gif"},
                 "--view amplitude has no time"},
        BadInput{{"--view", "amplitude", "--animate", "@/a.gif"},
                 "leave out --frames and --animate"},
        BadInput{{"--view", "amplitude", "--frames", "2", "-o", "@/f%d.png"},
                 "--view amplitude has no time"},
        BadInput{{"--view", "amplitude", "--benchmark", "3"}, "leave out --view amplitude"},
        BadInput{{"--benchmark", "3", "--frames", "2"}, "--benchmark renders frames of its own"},
        BadInput{{"--benchmark", "3", "--animate", "@/a.gif"},
                 "leave out -o, --grid, --animate and --save-scene"},
        BadInput{{S, "0,0,23,1,0", S, "0,0,29,1,0", S, "0,0,30,1,0", "--frames", "period",
                  "--animate", "@/a.gif", "-o", "@/f%05d.png"},
                 "--frames: \"period\" is not allowed; expected a whole period of at most 10000 "
                 "frames; these sources repeat only after 40020 frames"},
        BadInput{{"--section", "1,2,3", "--section-csv", "@/s.csv"},
                 "--section: \"1,2,3\" is not allowed; expected X1,Y1,X2,Y2 as four decimal "
                 "integers"},
        BadInput{{"--section", "1,2,3,4,5", "--section-csv", "@/s.csv"}, "\"1,2,3,4,5\""},
        BadInput{{"--section", "1,2,3,x", "--section-csv", "@/s.csv"}, "\"1,2,3,x\""},
        BadInput{{"--section", "1, 2,3,4", "--section-csv", "@/s.csv"}, "\"1, 2,3,4\""},
        BadInput{{"--section", "0,0,334,10", "--section-csv", "@/s.csv"},
                 "--section: \"0,0,334,10\" is not allowed; expected X1,Y1,X2,Y2: two different "
                 "pixels of the 334x256 field, X in 0..333 and Y in 0..255"},
        BadInput{{"--section", "-1,0,5,5", "--section-csv", "@/s.csv"}, "\"-1,0,5,5\""},
        BadInput{{"--section", "0,0,5,256", "--section-csv", "@/s.csv"}, "\"0,0,5,256\""},
        BadInput{{"--section", "7,7,7,7", "--section-csv", "@/s.csv"}, "two different pixels"},
        BadInput{{"--section", "0,0,60,0", "--section-csv", "@/s.csv", "--size", "50x40"},
                 "pixels of the 50x40 field, X in 0..49"},
        BadInput{{"--section", "0,0,5,5"}, "give --section-csv too"},
        BadInput{{"--section-csv", "@/s.csv"}, "--section-csv needs the screen line"},
        BadInput{{"--section", "0,0,5,5", "--section-csv", ""},
                 "--section-csv: \"\" is not allowed; expected a file name"},
        BadInput{{"--section", "0,0,5,5", "--section", "1,1,2,2", "--section-csv", "@/s.csv"},
                 "--section is given twice"},
        BadInput{{"--frames", "3", "--animate", "@/a.gif", "--section", "0,0,5,5", "--section-csv",
                  "@/s.csv"},
                 "--section-csv writes a single frame; it cannot go with --frames giving 3 frames"},
        BadInput{{"--benchmark", "3", "--section", "0,0,5,5", "--section-csv", "@/s.csv"},
                 "--benchmark writes no file; leave out --section-csv"},
        BadInput{{"--section", "0,0,5,5", "--section-csv", "@/out.png"},
                 "-o and --section-csv both name"},
        // Marks over the picture of -o.
        BadInput{{"--marks", "rings"},
                 "--marks: \"rings\" is not allowed; expected a list of marks separated by "
                 "commas, each once: sources, lines, section, ruler"},
        BadInput{{"--marks", ""}, "--marks: \"\" is not allowed"},
        BadInput{{"--marks", "sources,"}, "--marks: \"sources,\""},
        BadInput{{"--marks", "lines,lines"}, "--marks: \"lines,lines\""},
        BadInput{{"--marks", "Sources"}, "--marks: \"Sources\""},
        BadInput{{"--marks", "ruler"}, "place it with --ruler X1,Y1,X2,Y2"},
        BadInput{{"--marks", "section"}, "place it with --section X1,Y1,X2,Y2"},
        BadInput{{"--ruler", "0,0,5,5"}, "give --marks with ruler too"},
        BadInput{{"--marks", "ruler", "--ruler", "0,0,5"},
                 "--ruler: \"0,0,5\" is not allowed; expected X1,Y1,X2,Y2 as four decimal "
                 "integers"},
        BadInput{{"--marks", "ruler", "--ruler", "0,0,334,10"},
                 "--ruler: \"0,0,334,10\" is not allowed; expected X1,Y1,X2,Y2: two different "
                 "pixels of the 334x256 field"},
        BadInput{{"--marks", "ruler", "--ruler", "3,3,3,3"}, "two different pixels"},
        BadInput{{"--frames", "2", "-o", "@/f%d.png", "--marks", "sources"},
                 "--marks draws over a single picture"},
        BadInput{{"--animate", "@/a.gif", "-o", "@/p.png", "--marks", "sources"},
                 "--marks draws over a single picture"},
        BadInput{{"--benchmark", "3", "--marks", "sources"}, "give -o too"},
        // Two outputs under one name would overwrite each other.
        BadInput{{"--animate", "@/same", "-o", "@/same"},
                 "same\"; each output needs a file of its own"},
        BadInput{{"--frames", "1", "-o", "@/same", "--grid", "@/./same"},
                 "-o and --grid both name"},
        BadInput{{"--frames", "2", "--animate", "@/f0.png", "-o", "@/f%d.png"},
                 "--animate and frame 0 of -o both name"},
        BadInput{{"--frames", "12", "-o", "@/f%d.png", "--animate", "@/.//f11.png"},
                 "--animate and frame 11 of -o both name"},
        // The sound of a point.
        BadInput{{S, Ok, "--listen", "5", "--wav", "@/s.wav"}, "--listen: \"5\" is not allowed"},
        BadInput{{S, Ok, "--listen", "10000,0", "--wav", "@/s.wav"},
                 "--listen: \"10000,0\" is not allowed; expected X,Y with X and Y in -9999..9999"},
        BadInput{{S, Ok, "--listen", "1,2,3", "--wav", "@/s.wav"}, "--listen: \"1,2,3\""},
        BadInput{{S, Ok, "--listen", "1,2", "--seconds", "0.09", "--wav", "@/s.wav"},
                 "--seconds: \"0.09\" is not allowed; expected seconds as a decimal number with "
                 "at most three decimals, 0.1..60"},
        BadInput{{S, Ok, "--listen", "1,2", "--seconds", "60.001", "--wav", "@/s.wav"},
                 "--seconds: \"60.001\""},
        BadInput{{S, Ok, "--listen", "1,2", "--seconds", "1e1", "--wav", "@/s.wav"},
                 "--seconds: \"1e1\""},
        BadInput{{S, Ok, "--listen", "1,2", "--seconds", ".5", "--wav", "@/s.wav"},
                 "--seconds: \".5\""},
        BadInput{{S, Ok, "--listen", "1,2", "--seconds", "2.0001", "--wav", "@/s.wav"},
                 "--seconds: \"2.0001\""},
        BadInput{{S, Ok, "--listen", "1,2", "--seconds", "-1", "--wav", "@/s.wav"},
                 "--seconds: \"-1\""},
        BadInput{{S, Ok, "--listen", "1,2"}, "give --wav too"},
        BadInput{{S, Ok, "--seconds", "2"}, "give --wav too"},
        BadInput{{S, Ok, "--wav", "@/s.wav"}, "say where with --listen X,Y"},
        BadInput{{S, Ok, "--wav", ""}, "--wav: \"\" is not allowed; expected a file name"},
        BadInput{{S, Ok, "--listen", "1,2", "--listen", "3,4", "--wav", "@/s.wav"},
                 "--listen is given twice"},
        BadInput{{"--benchmark", "3", "--listen", "1,2", "--wav", "@/s.wav"},
                 "--benchmark writes no file; leave out --wav"},
        BadInput{{S, Ok, "--listen", "1,2", "--wav", "@/same", "--frames", "1", "-o", "@/same"},
                 "-o and --wav both name"},
        // Control characters are shown, never sent to the terminal or breaking the line.
        BadInput{{"--fps", "\x1b[2J", "--animate", "@/a.gif"}, "--fps: \"\\x1b[2J\""},
        BadInput{{"--damping", "1\n2"}, "--damping: \"1\\n2\" is not allowed"},
        // A right-to-left override would show the rest of the line reversed.
        BadInput{{"--damping", "1\u202e2"}, "--damping: \"1\\u202e2\" is not allowed"},
        BadInput{{"--scene", "txt.\u202egnp.volnaris"}, "scene \"txt.\\u202egnp.volnaris\""},
        BadInput{{"--size\r"}, "unknown option \"--size\\r\""},
        BadInput{{"--source",
                  "1,1,4,\xc2\x9b"
                  "2J"},
                 "\"1,1,4,\\xc2\\x9b2J\""},
        BadInput{{"--frames", "3", "-o", "@/x%\x07.png"}, "\"%\\x07.p\" is not a frame counter"}));

}  // namespace
}  // namespace volnaris
