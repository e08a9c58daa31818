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

struct BadInput {
    std::vector<std::string> args;
    std::string mentions;  // the option and the offending value, or what is wrong
};

const std::string S = "--source";
const std::string Ok = "10,10,12,10,0";

class RenderBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(RenderBadInput, IsRefusedWithOneLineAndStatusTwoAndNoFile) {
    testing::TempFolder folder;
    const std::string png = folder.path() / "out.png";
    const std::string grid = folder.path() / "out.grid";
    std::vector<std::string> args = GetParam().args;
    const bool benchmark = std::find(args.begin(), args.end(), "--benchmark") != args.end();
    if (!benchmark) {
        args.insert(args.begin(), {"-o", png, "--grid", grid});
    }
    std::ostringstream out, err;
    EXPECT_EQ(renderMain(args, out, err), ExitBadInput);
    EXPECT_EQ(out.str(), "");
    const std::string message = err.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderBadInput,
    ::testing::Values(
        BadInput{{"--size", "0x5"}, "--size: \"0x5\" is not allowed; expected WxH with W in 1..2048"},
        BadInput{{"--size", "2049x10"}, "\"2049x10\""}, BadInput{{"--size", "10x1025"}, "\"10x1025\""},
        BadInput{{"--size", "10x10x"}, "\"10x10x\""}, BadInput{{"--size", "+10x10"}, "\"+10x10\""},
        BadInput{{"--size", "10X10"}, "\"10X10\""}, BadInput{{"--size", " 10x10"}, "\" 10x10\""},
        BadInput{{S, "1,2,3"}, "--source: \"1,2,3\""},
        BadInput{{S, "10000,0,12,10,0"}, "X and Y in -9999..9999"},
        BadInput{{S, "0,-10000,12,10,0"}, "\"0,-10000,12,10,0\""},
        BadInput{{S, "0,0,3,10,0"}, "LEN in 4..30"}, BadInput{{S, "0,0,31,10,0"}, "\"0,0,31,10,0\""},
        BadInput{{S, "0,0,12,0,0"}, "AMP in 1..10"}, BadInput{{S, "0,0,12,11,0"}, "\"0,0,12,11,0\""},
        BadInput{{S, "0,0,12,10,-1"}, "PHI in 0..360"}, BadInput{{S, "0,0,12,10,361"}, "361"},
        BadInput{{S, "0,0,12,10,0,"}, "\"0,0,12,10,0,\""}, BadInput{{S, "0x1,0,12,10,0"}, "0x1"},
        BadInput{{S, "0,0,12.5,10,0"}, "12.5"},
        BadInput{{S, Ok, S, Ok, S, Ok, S, Ok, S, Ok, S, "1,1,4,1,0"}, "sixth"},
        BadInput{{"--damping", "21"}, "--damping: \"21\" is not allowed; expected an integer in 0..20"},
        BadInput{{"--damping", "-1"}, "\"-1\""}, BadInput{{"--damping", "1.5"}, "\"1.5\""},
        BadInput{{"--frame", "abc"}, "--frame: \"abc\""}, BadInput{{"--frame", "12abc"}, "12abc"},
        BadInput{{"--frame", "99999999999"}, "99999999999"},
        BadInput{{S, Ok, S, Ok, "--select", "3"}, "--select: \"3\" is not allowed; expected a source number in 1..2"},
        BadInput{{"--select", "0"}, "--select: \"0\""},
        BadInput{{"--probe", "1"}, "--probe: \"1\""}, BadInput{{"--probe", "1,2,3"}, "\"1,2,3\""},
        BadInput{{"--unknown"}, "unknown option \"--unknown\""}, BadInput{{"picture.png"}, "picture.png"},
        BadInput{{"--size"}, "--size needs a value"},
        BadInput{{"--size", "10x10", "--size", "20x20"}, "--size is given twice"},
        BadInput{{"--help=yes"}, "--help takes no value"},
        BadInput{{"--benchmark", "0"}, "--benchmark: \"0\""},
        BadInput{{"--benchmark", "3", "-o", "x.png"}, "--benchmark writes no file"},
        BadInput{{"--reference"}, "--reference is only allowed with --benchmark"}));

}  // namespace
}  // namespace volnaris
