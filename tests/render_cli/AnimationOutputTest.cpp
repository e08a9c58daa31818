/*
 * Runs the render command for animations and numbered picture sequences and reads the files back.
 * The measure is the command itself: a frame of a GIF or a sequence must have the pixels of a
 * separate run for that one frame, which singleFrame makes in a folder of its own. Further tests
 * cover the length of a full period, the naming of sequence files, the options that go with a
 * single frame, and the progress line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "GifReadBack.h"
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

// Small, with damping, a phase shift and a source outside the field.
const std::vector<std::string> Scene = {"--size",   "40x30",          "--damping", "6",
                                        "--source", "12,10,9,7,30",   "--source",  "30,22,6,10,0",
                                        "--source", "-15,40,13,4,200"};

/** The picture volnaris-render writes for one frame on its own. */
std::vector<std::uint8_t> singleFrame(const std::vector<std::string>& scene, int frame) {
    TempFolder folder;
    const std::string png = folder.path() / "single.png";
    const RenderRun run = render(with(scene, {"--frame", std::to_string(frame), "-o", png}));
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(run.status, ExitOk) << run.err;
    const testing::DecodedPng decoded = testing::readGrayPng(readBytes(png));
    EXPECT_EQ(decoded.error, "");
    return decoded.pixels;
}

std::vector<std::uint8_t> pngPixels(const std::filesystem::path& file) {
    const testing::DecodedPng decoded = testing::readGrayPng(readBytes(file));
    EXPECT_EQ(decoded.error, "") << file;
    return decoded.pixels;
}

// One run of the table: `start` may be negative, and `delay` is the GIF delay expected for every
// frame, in hundredths of a second.
struct RunCase {
    int start;
    int count;
    std::string fps;  // empty: the default
    int delay;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << "from frame " << c.start << ", " << c.count << " frames";
}

class AnimationFrames : public ::testing::TestWithParam<RunCase> {};

TEST_P(AnimationFrames, EachFrameIsTheSingleRenderOfThatFrame) {
    const RunCase& c = GetParam();
    TempFolder folder;
    const std::string gifPath = folder.path() / "a.gif";
    std::vector<std::string> args =
        with(Scene, {"--frame", std::to_string(c.start), "--frames", std::to_string(c.count),
                     "--animate", gifPath, "-o", (folder.path() / "seq%03d.png").string()});
    if (!c.fps.empty()) {
        args = with(args, {"--fps", c.fps});
    }
    const RenderRun run = render(args);
    ASSERT_EQ(run.status, ExitOk) << run.err;
    EXPECT_EQ(run.err, "") << "no progress line when stderr is not a terminal";
    // The printed text must not depend on the animation options, so a plain run of the same scene
    // supplies the expected output.
    const RenderRun still = render(Scene);
    EXPECT_EQ(run.out, still.out);

    const testing::GifReadBack gif = testing::readGif(gifPath);
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, 40);
    EXPECT_EQ(gif.height, 30);
    ASSERT_EQ(gif.palette.size(), 256u);
    // Index 200 stands for gray 200. With such a palette the indices of a frame can be compared
    // directly with the gray pixels of a PNG.
    EXPECT_EQ(gif.palette[200], (std::array<int, 3>{200, 200, 200}));
    // In a GIF a loop count of 0 means repeat without end.
    EXPECT_EQ(gif.loopCount, 0);
    // Must hold before the loop indexes the frames.
    ASSERT_EQ(gif.frames.size(), static_cast<std::size_t>(c.count));
    std::map<std::string, std::string> expectedFiles = {{"a.gif", ""}};
    for (int i = 0; i < c.count; ++i) {
        SCOPED_TRACE("frame " + std::to_string(c.start + i));
        const std::vector<std::uint8_t> expected = singleFrame(Scene, c.start + i);
        EXPECT_EQ(gif.frames[i].delay, c.delay);
        EXPECT_EQ(gif.frames[i].indices, expected);
        char name[32];
        // File numbers count from 0 whatever the first frame is: in the run from frame -2,
        // seq000.png holds frame -2 and seq003.png holds frame 1.
        std::snprintf(name, sizeof name, "seq%03d.png", i);
        EXPECT_EQ(pngPixels(folder.path() / name), expected);
        expectedFiles[name] = "";
    }
    std::map<std::string, std::string> files = testing::snapshot(folder.path());
    // Contents were compared above, so they are blanked here and the maps compare names alone. An
    // extra or leftover file still makes them differ.
    for (auto& [name, bytes] : files) {
        bytes.clear();
    }
    EXPECT_EQ(files, expectedFiles) << "the frames and nothing else";
}

// Delays are whole hundredths, rounded down: 30 frames a second give 100 / 30 = 3.33 and so 3, and
// 8 give 12.5 and so 12. Without --fps the delay is 4.
INSTANTIATE_TEST_SUITE_P(Table, AnimationFrames,
                         ::testing::Values(RunCase{5, 4, "30", 3}, RunCase{-2, 4, "", 4},
                                           RunCase{0, 3, "8", 12}, RunCase{40, 1, "100", 1}));

TEST(AnimationPeriod, AWholePeriodLoopsBackToTheFirstFrame) {
    TempFolder folder;
    const std::string gifPath = folder.path() / "period.gif";
    // λ 4 and 6 repeat after 8 and 12 frames: together after 24.
    const std::vector<std::string> scene = {"--size",       "64x48",    "--source",
                                            "20,20,4,10,0", "--source", "50,30,6,7,90"};
    const RenderRun run = render(with(scene, {"--frames", "period", "--animate", gifPath}));
    ASSERT_EQ(run.status, ExitOk) << run.err;
    const testing::GifReadBack gif = testing::readGif(gifPath);
    ASSERT_EQ(gif.error, "");
    ASSERT_EQ(gif.frames.size(), 24u);

    // The phase is extended precision, so a gray level that lies on a rounding boundary can
    // come out one step apart a period later; anything more would be a visible jump.
    auto differences = [&](const std::vector<std::uint8_t>& other) {
        int count = 0;
        for (std::size_t i = 0; i < other.size(); ++i) {
            // Both bytes are promoted to int before the subtraction, so the difference can be
            // negative and abs gives the true distance.
            const int d = std::abs(other[i] - gif.frames[0].indices[i]);
            EXPECT_LE(d, 1) << "pixel " << i;
            count += d > 0;
        }
        return count;
    };
    const std::vector<std::uint8_t> next = singleFrame(scene, 24);
    // Guards the loops, which index frame 0 by the size of the other picture.
    ASSERT_EQ(next.size(), gif.frames[0].indices.size());
    // 64 * 48 is 3072 pixels, so at most 15 may be off by that one step. The next line asks the
    // same two periods on, which shows that the error does not build up.
    EXPECT_LE(differences(next), 64 * 48 / 200);
    EXPECT_LE(differences(singleFrame(scene, 48)), 64 * 48 / 200);

    // Within the period the picture does move: the last frame is not the first.
    int moved = 0;
    for (std::size_t i = 0; i < next.size(); ++i) {
        moved += gif.frames[23].indices[i] != gif.frames[0].indices[i];
    }
    // At least a quarter of the picture, more than 768 pixels, has to differ. Without this a GIF
    // of identical frames would pass the checks above.
    EXPECT_GT(moved, 64 * 48 / 4);
}

TEST(AnimationPeriod, NoSourcesMakeOneGrayFrame) {
    TempFolder folder;
    const std::string gifPath = folder.path() / "gray.gif";
    const RenderRun run = render({"--size", "7x3", "--frames", "period", "--animate", gifPath});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    const testing::GifReadBack gif = testing::readGif(gifPath);
    ASSERT_EQ(gif.frames.size(), 1u);
    // 7 x 3 is 21 pixels, all at the middle gray 128. With no waves there is nothing to repeat,
    // and the period comes out as one frame.
    EXPECT_EQ(gif.frames[0].indices, std::vector<std::uint8_t>(21, 128));
}

// `names` must be in the order of the snapshot's map, which sorts as text and not by number.
struct NamingCase {
    std::string pattern;
    std::string frames;
    std::vector<std::string> names;
};

void PrintTo(const NamingCase& c, std::ostream* os) {
    *os << c.pattern << " for " << c.frames << " frames";
}

class SequenceNaming : public ::testing::TestWithParam<NamingCase> {};

TEST_P(SequenceNaming, WritesExactlyTheNumberedFiles) {
    TempFolder folder;
    const RenderRun run = render(with(Scene, {"--frames", GetParam().frames, "-o",
                                              (folder.path() / GetParam().pattern).string()}));
    ASSERT_EQ(run.status, ExitOk) << run.err;
    std::vector<std::string> names;
    for (const auto& [name, bytes] : testing::snapshot(folder.path())) {
        names.push_back(name);
    }
    EXPECT_EQ(names, GetParam().names);
}

// Sorted as text, "10" comes between "1" and "2". "%%" yields a plain percent sign, and a name
// without a number is accepted for one frame. With --frames given, "%02d" is filled in even when
// there is just one.
INSTANTIATE_TEST_SUITE_P(
    Table, SequenceNaming,
    ::testing::Values(NamingCase{"w%04d.png", "3", {"w0000.png", "w0001.png", "w0002.png"}},
                      NamingCase{"p%%_%d.png", "2", {"p%_0.png", "p%_1.png"}},
                      NamingCase{
                          "%d", "11", {"0", "1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}},
                      NamingCase{"still.png", "1", {"still.png"}},
                      NamingCase{"one%02d.png", "1", {"one00.png"}}));

TEST(AnimationCombinations, OneFrameStillReadsProbesAndWritesTheGrid) {
    TempFolder folder;
    const RenderRun still =
        render(with(with(Scene, {"--grid", folder.path() / "still.grid"}), {"--probe", "10,10"}));
    const RenderRun frames =
        render(with(Scene, {"--frames", "1", "--animate", folder.path() / "one.gif", "--grid",
                            folder.path() / "frames.grid", "--probe", "10,10"}));
    ASSERT_EQ(frames.status, ExitOk) << frames.err;
    EXPECT_EQ(frames.out, still.out);
    // The outputs could be equal with the probe missing from both, so its line is looked for
    // separately.
    EXPECT_NE(frames.out.find("probe 10 10 "), std::string::npos);
    EXPECT_EQ(readBytes(folder.path() / "frames.grid"), readBytes(folder.path() / "still.grid"));
}

TEST(AnimationCombinations, AnimateAloneWritesOneFrameAndTakesTheOutputNameAsItIs) {
    TempFolder folder;
    // Without --frames the output is no sequence, so "x%d.png" is an ordinary name and its percent
    // sign is kept.
    const RenderRun run =
        render(with(Scene, {"--frame", "3", "--animate", folder.path() / "one.gif", "-o",
                            folder.path() / "x%d.png"}));
    ASSERT_EQ(run.status, ExitOk) << run.err;
    const testing::GifReadBack gif = testing::readGif(folder.path() / "one.gif");
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.frames[0].delay, 4);
    EXPECT_EQ(gif.frames[0].indices, singleFrame(Scene, 3));
    EXPECT_EQ(pngPixels(folder.path() / "x%d.png"), singleFrame(Scene, 3));
}

TEST(AnimationProgress, DrawnOnATerminalUnlessQuietOrASingleFrame) {
    TempFolder folder;
    const std::string gifPath = folder.path() / "p.gif";
    // The `true` makes the run see its error output as a terminal; with the default no progress is
    // drawn.
    const RenderRun shown = render(with(Scene, {"--frames", "3", "--animate", gifPath}), true);
    ASSERT_EQ(shown.status, ExitOk) << shown.err;
    // The line begins with a carriage return, so it can be redrawn in place, and ends with a
    // newline, so later text starts on a line of its own.
    EXPECT_EQ(shown.err.front(), '\r');
    EXPECT_EQ(shown.err.back(), '\n');
    EXPECT_NE(shown.err.find("3/3 frames"), std::string::npos) << shown.err;
    EXPECT_EQ(render(with(Scene, {"--frames", "3", "--animate", gifPath, "--quiet"}), true).err,
              "");
    EXPECT_EQ(render(with(Scene, {"--frames", "1", "--animate", gifPath}), true).err, "");
}

}  // namespace
}  // namespace volnaris
