/*
 * Runs the render command on small scenes and checks what it produces: gray pixels, grid bytes,
 * probe lines, help and version text, and the state of the disk after a failed write. Expected
 * numbers are either fixed values or computed again here from the phase. Outputs are cross-checked
 * where they describe the same point, such as a probe and the grid cell under it. Files go into a
 * TempFolder per test, so counting its entries shows whether a failed run left anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "ExtendedConstants.h"
#include "FileSizeLimit.h"
#include "PngReader.h"
#include "RenderCommand.h"
#include "RenderRun.h"
#include "TempFolder.h"

namespace volnaris {
namespace {

using testing::readBytes;
using testing::TempFolder;

using testing::render;
using testing::RenderRun;
using testing::with;

// The sources stand 80 px left, right, above and below (150, 150). That is four wavelengths of 20,
// so their waves meet in phase at the centre and give it the strongest swing.
const std::vector<std::string> FourSourceCross = {
    "--size",   "300x300",        "--damping", "10",
    "--source", "70,150,20,10,0", "--source",  "230,150,20,10,0",
    "--source", "150,70,20,10,0", "--source",  "150,230,20,10,0"};

int grayAt(const std::string& png, int x, int y) {
    const testing::DecodedPng decoded = testing::readGrayPng(readBytes(png));
    EXPECT_EQ(decoded.error, "");
    // Pixels are stored row by row. The EXPECT above does not stop the test, so at() is what turns
    // a picture that is too short into an exception instead of a stray read.
    return decoded.pixels.at(static_cast<std::size_t>(y) * decoded.width + x);
}

TEST(RenderOutput, FourSourceCrossAtTheStartAndTwentyFramesLater) {
    TempFolder folder;
    const std::string a = folder.path() / "a.png";
    const std::string b = folder.path() / "b.png";

    const RenderRun start = render(with(FourSourceCross, {"-o", a}));
    EXPECT_EQ(start.status, ExitOk) << start.err;
    EXPECT_EQ(start.out, "max_amplitude 17858\n");
    EXPECT_EQ(grayAt(a, 150, 150), 4);

    const RenderRun later = render(with(FourSourceCross, {"--frame", "20", "-o", b}));
    EXPECT_EQ(later.status, ExitOk) << later.err;
    // A wave of length 20 repeats after 40 frames, so 20 frames are half a period: the centre
    // moves from one extreme to the other, past black this time, and wraps round to 251.
    EXPECT_EQ(grayAt(b, 150, 150), 251);

    const testing::DecodedPng decoded = testing::readGrayPng(readBytes(a));
    EXPECT_EQ(decoded.width, 300u);
    EXPECT_EQ(decoded.height, 300u);
}

TEST(RenderOutput, GridAndProbeAgree) {
    TempFolder folder;
    const std::string grid = folder.path() / "field.grid";
    const RenderRun run =
        render(with(FourSourceCross, {"--grid", grid, "--probe", "150,150", "--probe", "37,201",
                                      "--probe", "-1,5", "--probe", "300,0"}));
    ASSERT_EQ(run.status, ExitOk) << run.err;

    const std::vector<std::uint8_t> bytes = readBytes(grid);
    ASSERT_EQ(bytes.size(), 300u * 300u * 2u);
    auto cell = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 300 + x) * 2;
        // The grid is headerless, two bytes per cell with the low byte first. The cast restores
        // the sign: bytes 0x38 0xFF give 0xFF38, which is -200.
        return static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8));
    };
    // The summed bar is the grid's share per source; the grid at the centre lies above 17858 (gray
    // 260 → 4).
    EXPECT_GT(cell(150, 150), 17858);
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "max_amplitude 17858");
    for (auto [x, y] : {std::pair{150, 150}, {37, 201}}) {
        std::getline(lines, line);
        std::istringstream fields(line);
        std::string word;
        int px, py, all, sel;
        fields >> word >> px >> py >> all >> sel;
        EXPECT_EQ(word, "probe");
        EXPECT_EQ(px, x);
        EXPECT_EQ(py, y);
        // The probe's first value is the sum divided by the four sources, as an integer division
        // that drops the remainder. The second belongs to one source alone, so it stays within
        // 655.
        EXPECT_EQ(all, cell(x, y) / 4) << line;
        EXPECT_LE(std::abs(sel), 655);
    }
    // Points outside the 300 columns, at -1 and 300, still get their line, with zeros, so the
    // output keeps one line per --probe.
    std::getline(lines, line);
    EXPECT_EQ(line, "probe -1 5 0 0");
    std::getline(lines, line);
    EXPECT_EQ(line, "probe 300 0 0 0");
}

TEST(RenderOutput, FramesStepForwardAndBackAndTheProbeReadsTheLastSourceByDefault) {
    // On a source without damping or shift the probe reads Round(655 cos(Phase / λ)).
    for (int frame : {-3, -1, 0, 1, 5}) {
        // The phase is stepped one frame at a time instead of multiplied, so that it gathers the
        // same roundings as the program. Only one of the two loops runs, depending on the sign of
        // the frame.
        long double phase = PhaseStart;
        for (int i = 0; i < frame; ++i) {
            phase = phase - Pi;
        }
        for (int i = 0; i > frame; --i) {
            phase = phase + Pi;
        }
        const RenderRun run = render({"--source", "5,5,9,10,0", "--source", "20,7,7,3,0", "--probe",
                                      "20,7", "--frame", std::to_string(frame)});
        ASSERT_EQ(run.status, ExitOk) << run.err;
        // The point is the source's own position, so distance adds nothing. Its amplitude of 3
        // does not enter either.
        const long long expected = std::llrint(655 * std::cos(phase / 7));
        EXPECT_NE(run.out.find("probe 20 7 "), std::string::npos);
        std::ostringstream tail;
        // The leading space makes the whole last field match: without it an expected 55 would
        // accept 655.
        tail << ' ' << expected << '\n';
        EXPECT_TRUE(run.out.ends_with(tail.str())) << "frame " << frame << ": " << run.out;
    }
    const RenderRun first = render({"--source", "5,5,9,10,0", "--source", "20,7,7,3,0", "--probe",
                                    "5,5", "--select", "1", "--frame", "2"});
    const RenderRun last = render(
        {"--source", "5,5,9,10,0", "--source", "20,7,7,3,0", "--probe", "5,5", "--frame", "2"});
    EXPECT_NE(first.out, last.out);
}

TEST(RenderOutput, NoSourcesGivesUniformGray) {
    TempFolder folder;
    const std::string png = folder.path() / "gray.png";
    const RenderRun run = render({"--size", "17x5", "-o", png});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    EXPECT_EQ(run.out, "max_amplitude 1\n");
    const testing::DecodedPng decoded = testing::readGrayPng(readBytes(png));
    EXPECT_EQ(decoded.pixels, std::vector<std::uint8_t>(17 * 5, 128));
}

TEST(RenderOutput, HelpAndVersion) {
    const RenderRun help = render({"--help"});
    EXPECT_EQ(help.status, ExitOk);
    EXPECT_NE(help.out.find("--source X,Y,LEN,AMP,PHI"), std::string::npos);
    EXPECT_EQ(render({"-h"}).out, help.out);
    const RenderRun version = render({"--version"});
    EXPECT_EQ(version.status, ExitOk);
    // Only the prefix is compared, so a new version number does not break the test.
    EXPECT_EQ(version.out.rfind("volnaris-render ", 0), 0u);
}

TEST(RenderWriteFailure, ReportsStatusOneAndLeavesNoFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "a-folder");
    struct Case {
        std::string option;
        std::string target;
    };
    const Case cases[] = {
        {"-o", (folder.path() / "missing" / "x.png").string()},
        {"-o", (folder.path() / "a-folder").string()},
        {"--grid", (folder.path() / "missing" / "x.grid").string()},
        {"--grid", (folder.path() / "a-folder").string()},
    };
    for (const Case& c : cases) {
        // The targets fail in two ways: their folder does not exist, or the name already belongs
        // to a folder.
        const RenderRun run = render({"--source", "5,5,9,10,0", c.option, c.target});
        EXPECT_EQ(run.status, ExitWriteFailed) << c.target;
        EXPECT_NE(run.err.find(c.target), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "no success line after a failed write";
    }
    EXPECT_EQ(testing::snapshot(folder.path()).size(), 1u) << "only a-folder remains";
}

TEST(RenderWriteFailure, AFileTooLargeForTheDiskLeavesTheEarlierFileIntact) {
    TempFolder folder;
    const std::string png = folder.path() / "earlier.png";
    testing::writeBytes(png, "an earlier picture");
    // Every write beyond a tiny file size limit fails like a full disk.
    const testing::ChildReport child = testing::RunWithFileSizeLimit(64, [&](std::string&) {
        // This runs in a child process, so the limit cannot hit the test program's own files. The
        // streams end with the child, and the status is what comes back.
        std::ostringstream out, err;
        return RenderMain({"--size", "300x300", "--source", "150,150,12,10,0", "-o", png}, out,
                          err);
    });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, ExitWriteFailed);
    const std::vector<std::uint8_t> kept = readBytes(png);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "an earlier picture");
    EXPECT_EQ(testing::snapshot(folder.path()).size(), 1u) << "no temporary file left behind";
}

}  // namespace
}  // namespace volnaris
