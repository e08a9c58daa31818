/*
 * Runs the renderer against targets it cannot write, then checks the exit status, the message and
 * what is left in the folder. Two tests run in-process through renderOnce(); the other two need a
 * write to fail partway, so they run in a child under a file size limit. Each test prepares a
 * TempFolder first and compares a snapshot of it afterwards, so both a lost earlier file and a
 * stray new one show up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "FileSizeLimit.h"
#include "RenderCommand.h"
#include "RenderRun.h"
#include "TempFolder.h"

namespace volnaris {
namespace {

using testing::RenderRun;
using testing::snapshot;
using testing::TempFolder;
using testing::with;
using Files = std::map<std::string, std::string>;

const std::vector<std::string> Scene = {"--size",       "64x48",    "--source",
                                        "20,20,5,10,0", "--source", "50,30,7,7,90"};

/** Runs in-process, checking that the success line is printed exactly on success. */
RenderRun renderOnce(const std::vector<std::string>& args) {
    RenderRun run = testing::render(args);
    // Both sides are true for a failed run, so output on failure is caught as well as silence on
    // success.
    EXPECT_EQ(run.status != ExitOk, run.out.empty()) << "a success line exactly on success";
    return run;
}

/** Runs the renderer in a child process whose files may not grow beyond `limit` bytes. */
RenderRun renderWithFileSizeLimit(const std::vector<std::string>& args, rlim_t limit) {
    // Only the error text travels back, through `report`; the child's normal output is dropped, so
    // `out` is empty in the result even on success.
    const testing::ChildReport child =
        testing::RunWithFileSizeLimit(limit, [&](std::string& report) {
            std::ostringstream out, err;
            const int status = RenderMain(args, out, err);
            report = err.str();
            return status;
        });
    // Outgrowing the limit raises SIGXFSZ, which by default ends a process; `status` is the
    // renderer's own only if the child exited.
    EXPECT_TRUE(child.exited);
    return {child.status, {}, child.text};
}

TEST(AnimationWriteFailure, UnwritableTargetsFailWithStatusOneAndWriteNothing) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "a-folder");
    const std::string missing = (folder.path() / "missing").string();
    const std::string aFolder = (folder.path() / "a-folder").string();
    struct Case {
        std::vector<std::string> args;
        std::string failing;  // the name the message must give
    };
    // Targets are either under a folder that does not exist or are themselves a folder. For frames
    // the message must give the pattern as typed, with its "%d", not the name of one frame. In the
    // last case the GIF could be written, yet it must not appear.
    const Case cases[] = {
        {{"--frames", "3", "--animate", missing + "/x.gif"}, missing + "/x.gif"},
        {{"--frames", "3", "--animate", aFolder}, aFolder},
        {{"--animate", missing + "/x.gif"}, missing + "/x.gif"},
        {{"--frames", "3", "-o", missing + "/f%d.png"}, missing + "/f%d.png"},
        {{"--frames", "1", "-o", aFolder}, aFolder},
        {{"--frames", "3", "-o", missing + "/f%d.png", "--animate", folder.path() / "ok.gif"},
         missing + "/f%d.png"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = Scene;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RenderRun run = renderOnce(args);
        EXPECT_EQ(run.status, ExitWriteFailed) << c.failing;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("\"" + c.failing + "\""), std::string::npos) << run.err;
        // The cases share the folder, so it is compared after each one to pin a leftover on the
        // case that made it.
        EXPECT_EQ(snapshot(folder.path()), (Files{{"a-folder", "<dir>"}})) << c.failing;
    }
}

TEST(AnimationWriteFailure, AFolderWhereALaterFrameGoesStopsTheWholeRun) {
    TempFolder folder;
    testing::writeBytes(folder.path() / "f0.png", "an earlier frame");
    testing::writeBytes(folder.path() / "a.gif", "an earlier animation");
    // Four frames are f0 to f3, so this folder blocks the third. f0 must still keep its old bytes
    // and f1 must not appear.
    std::filesystem::create_directory(folder.path() / "f2.png");
    const RenderRun run = renderOnce(with(Scene, {"--frames", "4", "-o", folder.path() / "f%d.png",
                                                  "--animate", folder.path() / "a.gif"}));
    EXPECT_EQ(run.status, ExitWriteFailed);
    EXPECT_NE(run.err.find("f2.png"), std::string::npos) << run.err;
    EXPECT_EQ(snapshot(folder.path()), (Files{{"a.gif", "an earlier animation"},
                                              {"f0.png", "an earlier frame"},
                                              {"f2.png", "<dir>"}}));
}

TEST(AnimationWriteFailure, AGifTooLargeForTheDiskLeavesTheEarlierFileIntact) {
    TempFolder folder;
    const std::string gifPath = folder.path() / "earlier.gif";
    testing::writeBytes(gifPath, "an earlier animation");
    const RenderRun run =
        renderWithFileSizeLimit(with(Scene, {"--frames", "5", "--animate", gifPath}), 64);
    EXPECT_EQ(run.status, ExitWriteFailed);
    EXPECT_NE(run.err.find(gifPath), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << "the system's reason";
    EXPECT_EQ(snapshot(folder.path()), (Files{{"earlier.gif", "an earlier animation"}}))
        << "no temporary file left behind";
}

TEST(AnimationWriteFailure, AFailureAfterSomeFramesTakesBackTheFramesAlreadyWritten) {
    TempFolder folder;
    testing::writeBytes(folder.path() / "f0.png", "an earlier frame");
    // Each PNG fits under the limit, the growing GIF does not: it fails a few frames in,
    // after PNGs of the first frames have been written.
    const RenderRun run =
        renderWithFileSizeLimit(with(Scene, {"--frames", "30", "-o", folder.path() / "f%d.png",
                                             "--animate", folder.path() / "a.gif"}),
                                12000);
    EXPECT_EQ(run.status, ExitWriteFailed);
    EXPECT_NE(run.err.find("a.gif"), std::string::npos) << run.err;
    // The replaced f0.png must have its old bytes back, and frames with no earlier file must be
    // gone, as must the GIF.
    EXPECT_EQ(snapshot(folder.path()), (Files{{"f0.png", "an earlier frame"}}));
}

}  // namespace
}  // namespace volnaris
