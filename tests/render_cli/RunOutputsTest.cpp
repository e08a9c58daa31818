// A run's files as one: checked before the work, in place together or not at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <streambuf>

#include "OutputPlan.h"
#include "OutputSpace.h"
#include "RenderCommand.h"
#include "RenderRun.h"
#include "TempFolder.h"

namespace volnaris {
namespace {

using testing::render;
using testing::RenderRun;
using testing::snapshot;
using testing::TempFolder;
using testing::writeBytes;
using Files = std::map<std::string, std::string>;

// Size and sources for tests that need some valid picture but do not care which. The small field
// keeps these runs short.
const std::vector<std::string> Scene = {"--size",       "64x48",    "--source",
                                        "20,20,5,10,0", "--source", "50,30,7,7,90"};

/** The args, "@/" in them standing for the folder. */
std::vector<std::string> inFolder(const std::filesystem::path& folder,
                                  const std::vector<std::string>& args) {
    std::vector<std::string> all;
    for (const std::string& arg : args) {
        // Only a leading "@/" is replaced: "@/good.png" becomes a path in the folder, and an
        // option such as "--grid" passes unchanged.
        all.push_back(arg.rfind("@/", 0) == 0 ? (folder / arg.substr(2)).string() : arg);
    }
    return all;
}

/** The scene and then the args, "@/" in them standing for the folder. */
std::vector<std::string> sceneWith(const std::filesystem::path& folder,
                                   const std::vector<std::string>& args) {
    // A copy, so that the shared scene stays the same for the next test.
    std::vector<std::string> all = Scene;
    for (const std::string& arg : inFolder(folder, args)) {
        all.push_back(arg);
    }
    return all;
}

// A run with one output that cannot be saved among others that can. `failing` is relative to the
// test's folder, and `reason` must match the message to the letter.
struct FailingOutput {
    std::vector<std::string> args;
    std::string failing;  // the name the message gives
    std::string reason;
};

void PrintTo(const FailingOutput& c, std::ostream* os) {
    *os << c.failing << ": " << c.reason;
}

class OneFailingOutput : public ::testing::TestWithParam<FailingOutput> {};

// The grid used to be written last, after -o and --animate had replaced their files.
TEST_P(OneFailingOutput, LeavesEveryOtherFileAsItWas) {
    TempFolder folder;
    // This map is both the recipe for the folder and the expected snapshot after the run. "<dir>"
    // is how the snapshot shows a folder, so that entry is created apart and skipped when the
    // files are written.
    const Files before = {
        {"good.png", "an earlier picture"},     {"good.gif", "an earlier animation"},
        {"f1.png", "an earlier frame"},         {"read-only.grid", "an earlier grid"},
        {"read-only1.png", "an earlier frame"}, {"a-folder", "<dir>"}};
    std::filesystem::create_directory(folder.path() / "a-folder");
    for (const auto& [name, text] : before) {
        if (text != "<dir>") {
            writeBytes(folder.path() / name, text);
        }
    }
    for (const char* name : {"read-only.grid", "read-only1.png"}) {
        // The mode is changed after the contents are written, since a read-only file could not be
        // filled. Renaming over such a file needs rights to its folder, not to the file, so the
        // expected refusal cannot be left to the move alone.
        ASSERT_EQ(chmod((folder.path() / name).c_str(), 0444), 0);
    }
    const RenderRun run = render(sceneWith(folder.path(), GetParam().args));
    EXPECT_EQ(run.status, ExitWriteFailed);
    EXPECT_EQ(run.out, "") << "no max_amplitude after a failed run";
    // The whole text is compared, so a second message or a warning would fail the test as well.
    EXPECT_EQ(run.err, "volnaris-render: Cannot save \"" +
                           (folder.path() / GetParam().failing).string() +
                           "\": " + GetParam().reason + "\n");
    EXPECT_EQ(snapshot(folder.path()), before);
}

// Each case joins outputs that could be saved with one that cannot, so a run that saved them one
// by one would leave a changed file behind. With three frames, "read-only%d.png" stands for
// numbers 0 to 2, and the refused one is in the middle. "good.png/x.grid" uses a file as a folder.
INSTANTIATE_TEST_SUITE_P(
    Table, OneFailingOutput,
    ::testing::Values(
        FailingOutput{{"-o", "@/good.png", "--grid", "@/nosuch/g.grid"},
                      "nosuch/g.grid",
                      "cannot create a file in its folder: No such file or directory"},
        FailingOutput{{"-o", "@/good.png", "--grid", "@/a-folder"}, "a-folder", "Is a directory"},
        FailingOutput{{"-o", "@/good.png", "--grid", "@/read-only.grid"},
                      "read-only.grid",
                      "Permission denied"},
        FailingOutput{{"--animate", "@/good.gif", "-o", "@/good.png", "--grid", "@/a-folder"},
                      "a-folder",
                      "Is a directory"},
        FailingOutput{{"--frames", "3", "--animate", "@/good.gif", "-o", "@/read-only%d.png"},
                      "read-only1.png",
                      "Permission denied"},
        FailingOutput{{"--marks", "sources", "-o", "@/good.png", "--grid", "@/a-folder"},
                      "a-folder",
                      "Is a directory"},
        FailingOutput{{"--grid", "@/good.png/x.grid", "-o", "@/f1.png"},
                      "good.png/x.grid",
                      "Not a directory"}));

TEST(RunOutputs, NamesThatLeadToOneFileAreBadInput) {
    TempFolder folder;
    // picture.png does not exist, so the link leads nowhere yet. The clash must be found all the
    // same, because writing through either name would make the same file.
    std::filesystem::create_symlink("picture.png", folder.path() / "link.png");
    std::filesystem::create_directory(folder.path() / "sub");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"-o", "@/link.png", "--grid", "@/picture.png"},
         "-o \"@/link.png\" and --grid \"@/picture.png\" lead to the same file"},
        {{"--frames", "2", "-o", "@/sub/../f%d.png", "--animate", "@/f1.png"},
         "--animate \"@/f1.png\" and frame 1 of -o \"@/sub/../f1.png\" lead to the same file"},
    };
    for (const auto& c : cases) {
        const Files before = snapshot(folder.path());
        const RenderRun run = render(sceneWith(folder.path(), c.args));
        EXPECT_EQ(run.status, ExitBadInput);
        std::string message = c.message;
        // The search sits in the condition, and each round replaces one "@/", so the loop ends
        // when none is left. The second message holds two of them.
        for (std::size_t at; (at = message.find("@/")) != std::string::npos;) {
            message.replace(at, 2, folder.path().string() + "/");
        }
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

/** Free space as a test decides it, the same for every folder. */
FreeSpaceProbe freeSpaceOf(std::optional<std::uint64_t> bytes) {
    // The number is captured by value, so the probe does not depend on the argument's lifetime.
    return [bytes](const std::string&) { return bytes; };
}

// The test first measures a real run with the system's own free space, then repeats it with
// invented amounts around that measure. This keeps the limits right when the compression changes.
TEST(RunOutputs, RefusesFilesThatCannotFitAndOnlyThose) {
    // Large enough frames that whole blocks do not hide how well they compress.
    const std::vector<std::string> frames = {
        "--size",   "400x300", "--source",  "100,80,9,10,0", "--source", "300,200,14,6,90",
        "--frames", "12",      "--animate", "@/a.gif",       "-o",       "@/f%02d.png"};
    // What the run writes when it has room: the measure for the cases below.
    std::uint64_t written = 0;
    {
        TempFolder folder;
        const RenderRun run = render(inFolder(folder.path(), frames));
        ASSERT_EQ(run.status, ExitOk) << run.err;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            // Sizes are rounded up to whole blocks of 4096 bytes, as a file takes up room on a
            // disk: 1 byte counts as 4096, and 4097 bytes count as 8192.
            written += (entry.file_size() + 4095) / 4096 * 4096;
        }
    }
    const RenderOptions options = *ParseRenderOptions(frames).options;
    std::uint64_t upper = 0;
    // Each bound is rounded before it is added, in the same way as the written files, so that the
    // two sums can be compared.
    for (const std::uint64_t bytes : UpperSizes(PlanOutputs(options), 400, 300)) {
        upper += (bytes + 4095) / 4096 * 4096;
    }
    // Room for what is written, but not for the largest files these frames could make: the
    // estimate must come from the frames themselves.
    const std::uint64_t enough = written + written / 10;
    // If the two met, a program that looked at the upper bound alone would pass the `enough` case
    // too, and the test would show nothing.
    ASSERT_LT(enough, upper);
    const struct {
        std::optional<std::uint64_t> free;
        int status;
    } cases[] = {
        {std::nullopt, ExitOk},  // the system cannot tell: go ahead
        {upper, ExitOk},        {enough, ExitOk}, {written / 2, ExitBadInput}, {0, ExitBadInput},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free ? std::to_string(*c.free) + " bytes free" : "free space unknown");
        // A new folder for each case, so that files from a successful run cannot be taken for
        // leftovers of a refused one.
        TempFolder folder;
        writeBytes(folder.path() / "a.gif", "an earlier animation");
        RenderSystem system;
        system.freeSpace = freeSpaceOf(c.free);
        const RenderRun run = render(inFolder(folder.path(), frames), false, system);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status == ExitBadInput) {
            EXPECT_NE(run.err.find("the files would need about "), std::string::npos) << run.err;
            // The cases that expect ExitBadInput have a known amount of free space, so the
            // optional holds a value here.
            EXPECT_NE(run.err.find("but only " + FormatBytes(*c.free) + " is free there"),
                      std::string::npos)
                << run.err;
            EXPECT_EQ(snapshot(folder.path()), (Files{{"a.gif", "an earlier animation"}}));
        }
    }
}

TEST(RunOutputs, SizesAreWrittenInWordsPeopleRead) {
    // The units are decimal, and a value that would round up to 1000.0 moves to the next one:
    // 999949999 is 999.949999 MB and gives "999.9 MB", while 999950000 would round to "1000.0 MB"
    // and so becomes "1.0 GB".
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 bytes"},        {1, "1 byte"},
        {999, "999 bytes"},    {1000, "1.0 kB"},
        {1049000, "1.0 MB"},   {999949999, "999.9 MB"},
        {999950000, "1.0 GB"}, {250300000000, "250.3 GB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(FormatBytes(bytes), text);
    }
}

/** A standard output that takes nothing: every write fails. */
class BrokenBuffer : public std::streambuf {
protected:
    // Single characters come through here, since the buffer has no room of its own. The returned
    // eof makes the stream set badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
    // Strings and blocks come through here. Taking 0 of the characters counts as a failed write,
    // again setting badbit.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(RunOutputs, ResultsThatCannotBeWrittenTakeTheFilesBack) {
    TempFolder folder;
    writeBytes(folder.path() / "kept.png", "an earlier picture");
    BrokenBuffer broken;
    std::ostream out(&broken);
    std::ostringstream err;
    // RenderMain is called directly because the test has to pass in its own output stream.
    const int status = RenderMain(
        sceneWith(folder.path(), {"-o", "@/kept.png", "--grid", "@/new.grid"}), out, err);
    EXPECT_EQ(status, ExitWriteFailed);
    EXPECT_NE(err.str().find("cannot write the results to standard output"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("; no file was changed"), std::string::npos) << err.str();
    // The two outputs need different undoing: kept.png must have its earlier contents again, and
    // new.grid, which did not exist before, must be gone.
    EXPECT_EQ(snapshot(folder.path()), (Files{{"kept.png", "an earlier picture"}}));
}

TEST(RunOutputs, LostResultsSayWhenAFileCouldNotBePutBack) {
    TempFolder folder;
    writeBytes(folder.path() / "kept.png", "an earlier picture");
    BrokenBuffer broken;
    std::ostream out(&broken);
    std::ostringstream err;
    RenderSystem system;
    // Putting the earlier picture back is the one rename that fails.
    system.fileCalls.rename = [](const char* from, const char* to) {
        // The test relies on the earlier file being set aside under a name that starts with
        // "old-". A rename from such a name is the way back, while the moves before it go through.
        // A change of that prefix must be made here too.
        if (std::filesystem::path(from).filename().string().rfind("old-", 0) == 0) {
            // A replacement has to keep to the contract of rename: -1 for failure, with the reason
            // in errno.
            errno = EIO;
            return -1;
        }
        return ::rename(from, to);
    };
    const int status =
        RenderMain(sceneWith(folder.path(), {"-o", "@/kept.png"}), out, err, false, system);
    EXPECT_EQ(status, ExitWriteFailed);
    EXPECT_NE(err.str().find("cannot write the results to standard output"), std::string::npos)
        << err.str();
    // Here the phrase must be absent: the earlier picture is not back in its place, so the promise
    // would be false.
    EXPECT_EQ(err.str().find("no file was changed"), std::string::npos) << err.str();
    EXPECT_NE(
        err.str().find("putting back \"" + (folder.path() / "kept.png").string() + "\" failed"),
        std::string::npos)
        << err.str();
}

// A target made read-only during the run: the move fails at commit time.
TEST(RunOutputs, AFailedCommitIsAFailedRun) {
    TempFolder folder;
    writeBytes(folder.path() / "kept.png", "an earlier picture");
    RenderSystem system;
    int renames = 0;
    system.fileCalls.rename = [&renames](const char* from, const char* to) {
        // The second rename fails and the others are real. The first has then already changed the
        // folder, so there is something to undo, and the renames that undo it can succeed.
        if (++renames == 2) {
            errno = EACCES;
            return -1;
        }
        return ::rename(from, to);
    };
    const RenderRun run = render(
        sceneWith(folder.path(), {"-o", "@/kept.png", "--grid", "@/new.grid"}), false, system);
    EXPECT_EQ(run.status, ExitWriteFailed) << run.err;
    EXPECT_EQ(run.out, "") << "no max_amplitude after a failed commit";
    EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
    EXPECT_EQ(snapshot(folder.path()), (Files{{"kept.png", "an earlier picture"}}));
}

// Each frame has its own text, so frames put back under the wrong names would not compare equal.
const Files EarlierFrames = {
    {"f0.png", "earlier 0"}, {"f1.png", "earlier 1"}, {"f2.png", "earlier 2"}};
// Carries the folder from the parent test to its child, which is started as a new program and
// shares no variables with it.
constexpr const char* KilledRunFolder = "VOLNARIS_TEST_KILLED_RUN_FOLDER";

// The child of the test below, in a process of its own (a fork of a process whose worker
// threads have started would have none): a run of five frames over three earlier ones, killed
// with SIGKILL before its third move.
TEST(RunOutputs, DISABLED_SequenceKilledBeforeItsThirdMove) {
    const char* folder = std::getenv(KilledRunFolder);
    // Without the folder this is not the child process, for instance when somebody turns on the
    // disabled tests. Going on would kill the whole test program.
    if (folder == nullptr) {
        GTEST_SKIP() << "run by ASequenceKilledWhileMovingIsMadeWholeByTheNextRun";
    }
    RenderSystem system;
    int renames = 0;
    system.fileCalls.rename = [&renames](const char* from, const char* to) {
        // The count is checked before the real call, so two renames are done and the third is not.
        if (++renames == 3) {
            ::kill(::getpid(), SIGKILL);
        }
        return ::rename(from, to);
    };
    // The result is ignored because this call should not return. If it does, the child ends
    // normally and the parent's check for SIGKILL fails.
    render(sceneWith(folder, {"--frames", "5", "-o", "@/f%d.png", "--quiet"}), false, system);
}

// SIGKILL halfway through the moves of a PNG sequence: the next run into the folder puts the
// earlier frames back and removes the new ones before its own work, and says so.
TEST(RunOutputs, ASequenceKilledWhileMovingIsMadeWholeByTheNextRun) {
    TempFolder folder;
    for (const auto& [name, content] : EarlierFrames) {
        writeBytes(folder.path() / name, content);
    }
    const pid_t child = ::fork();
    // The child starts this same test program afresh through /proc/self/exe and runs the disabled
    // test alone. If that fails, _exit ends it without destructors, so it cannot delete the folder
    // the parent still uses, and status 127 fails the check for SIGKILL.
    if (child == 0) {
        ::setenv(KilledRunFolder, folder.path().c_str(), 1);
        ::execl("/proc/self/exe", "/proc/self/exe",
                "--gtest_filter=RunOutputs.DISABLED_SequenceKilledBeforeItsThirdMove",
                "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const Files left = snapshot(folder.path());
    // Together the two checks show a sequence caught halfway, with f0.png new and f2.png still
    // old. Without such a mixture the next run would have nothing to repair.
    EXPECT_NE(left.at("f0.png"), "earlier 0") << "the kill left the first new frames in place";
    EXPECT_EQ(left.at("f2.png"), "earlier 2");

    // This run writes a name outside the sequence, so the frames can come back only through the
    // repair and not through its own output.
    const RenderRun next = render(sceneWith(folder.path(), {"-o", "@/other.png"}));
    EXPECT_EQ(next.status, ExitOk) << next.err;
    // The repair is reported on the error stream, yet the run still counts as a success. The
    // number 2 agrees with the two renames done before the kill.
    EXPECT_EQ(next.err,
              "volnaris-render: an earlier run was killed while moving its files into \"" +
                  folder.path().string() + "\"; made whole: 2 earlier files put back\n");
    Files after = snapshot(folder.path());
    // With the run's own picture taken out, the folder must hold the three earlier frames and
    // nothing else, neither a new frame nor a staging folder.
    after.erase("other.png");
    EXPECT_EQ(after, EarlierFrames);

    // A repair must also clear its own traces, or each later run would report it again.
    const RenderRun again = render(sceneWith(folder.path(), {"-o", "@/other.png"}));
    EXPECT_EQ(again.err, "") << "nothing left to finish";
}

}  // namespace
}  // namespace volnaris
