// volnaris-render as a program: its standard output, and signals from outside.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

#include "ChildProcess.h"
#include "RenderCommand.h"
#include "TempFolder.h"
#include "TemporaryNames.h"

namespace volnaris {
namespace {

using testing::ChildOutput;
using testing::ChildProcess;
using testing::snapshot;
using testing::TempFolder;
using testing::writeBytes;
using Files = std::map<std::string, std::string>;

// Kept as a std::string so that it can also stand among the arguments of another command, as in
// MarksRun, where env starts the program.
const std::string Program = VOLNARIS_RENDER;

/** The staging folder a run makes in `folder`, once it holds at least `entries` files. */
bool waitForStaging(const std::filesystem::path& folder, std::size_t entries) {
    // Polling needs an end, or a run that makes no staging folder would hang the test: after 60
    // seconds the answer is false and the callers' ASSERT_TRUE stops them. The steady clock keeps
    // a change of the system time from moving the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (IsStagingFolderName(entry.path().filename().string())) {
                // The folder may be gone between its listing and this look. With the error_code
                // the iterator then becomes the end iterator, so the count is 0 instead of an
                // exception.
                std::error_code ignored;
                const auto inside =
                    std::distance(std::filesystem::directory_iterator(entry.path(), ignored),
                                  std::filesystem::directory_iterator());
                // With `entries` 0 the folder's existence is enough, even while it is empty. The
                // cast is there because std::distance gives a signed number.
                if (static_cast<std::size_t>(inside) >= entries) {
                    return true;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The state of the child's standard output, the options of the run, and in `says` a piece of the
// error text that must then appear.
struct LostOutput {
    ChildOutput output;
    std::vector<std::string> args;
    std::string says;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the case
// in failure reports. `args` must not be empty, because front() is read.
void PrintTo(const LostOutput& c, std::ostream* os) {
    *os << c.says << " for " << c.args.front();
}

class LostStandardOutput : public ::testing::TestWithParam<LostOutput> {};

TEST_P(LostStandardOutput, FailsWithStatusOneAndChangesNoFile) {
    TempFolder folder;
    const Files before = {{"kept.png", "an earlier picture"}};
    writeBytes(folder.path() / "kept.png", "an earlier picture");
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        // Searching from position 0 backwards matches a prefix only. "@/kept.png" becomes the
        // folder's path with "kept.png", while "5,5,9,10,0" stays as it is. The change is made in
        // a copy, as the parameter is const.
        if (arg.rfind("@/", 0) == 0) {
            arg = (folder.path() / arg.substr(2)).string();
        }
    }
    ChildProcess child(Program, args, GetParam().output);
    EXPECT_EQ(child.wait(), ExitWriteFailed) << child.err();
    EXPECT_NE(child.err().find(GetParam().says), std::string::npos) << child.err();
    // The snapshot lists folders too, so a staging folder left behind would fail this as surely as
    // a changed picture.
    EXPECT_EQ(snapshot(folder.path()), before);
}

// --probe gives the run something to print and -o a file to replace, so the output is lost with an
// earlier picture at stake.
const std::vector<std::string> WithPicture = {"--source",   "5,5,9,10,0", "-o",
                                              "@/kept.png", "--probe",    "1,1"};

// --help and --version are here because text that is not a result must not be lost silently
// either. The system's own words, such as "Broken pipe", tell the kinds of loss apart.
INSTANTIATE_TEST_SUITE_P(
    Table, LostStandardOutput,
    ::testing::Values(
        LostOutput{ChildOutput::Full, {"--probe", "1,1"}, "No space left on device"},
        LostOutput{ChildOutput::Full, WithPicture,
                   "cannot write the results to standard output: No space left on device; no "
                   "file was changed"},
        LostOutput{ChildOutput::Full, {"--help"}, "standard output"},
        LostOutput{ChildOutput::ClosedPipe, WithPicture, "Broken pipe; no file was changed"},
        LostOutput{ChildOutput::Closed, WithPicture, "standard output is closed"},
        LostOutput{ChildOutput::Closed, {"--version"}, "standard output is closed"}));

struct Interruption {
    int signal;
    std::vector<std::string> args;
    std::size_t stagedBeforeSignal;  // files in the staging folder when the signal is sent
};

void PrintTo(const Interruption& c, std::ostream* os) {
    *os << strsignal(c.signal) << " after " << c.stagedBeforeSignal << " staged files";
}

// 5000 frames keep the run busy long enough for a signal to reach it midway. Its names include
// a.gif and f0.png, which stand for earlier files that an interrupted run must not replace.
const std::vector<std::string> LongRun = {
    "--size",   "600x400", "--source",  "100,100,12,10,0", "--source", "500,300,17,7,90",
    "--frames", "5000",    "--animate", "@/a.gif",         "-o",       "@/f%d.png"};

class InterruptedRun : public ::testing::TestWithParam<Interruption> {};

TEST_P(InterruptedRun, RemovesWhatItMadeAndLeavesEveryEarlierFile) {
    TempFolder folder;
    const Files before = {{"a.gif", "an earlier animation"}, {"f0.png", "an earlier frame"}};
    for (const auto& [name, text] : before) {
        writeBytes(folder.path() / name, text);
    }
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        if (arg.rfind("@/", 0) == 0) {
            arg = (folder.path() / arg.substr(2)).string();
        }
    }
    ChildProcess child(Program, args);
    // A signal sent before this point could find nothing to clean up, and the checks below would
    // then prove little.
    ASSERT_TRUE(waitForStaging(folder.path(), GetParam().stagedBeforeSignal));
    child.signal(GetParam().signal);
    // The shell's convention for a command ended by a signal: SIGINT is 2, so 130 is expected, and
    // SIGTERM, 15, gives 143. Here the program must return that number as its own exit status.
    EXPECT_EQ(child.wait(), 128 + GetParam().signal) << child.err();
    EXPECT_EQ(child.endedBy(), 0) << "it ends by itself, having cleaned up";
    EXPECT_NE(child.err().find("interrupted by"), std::string::npos) << child.err();
    EXPECT_EQ(child.out(), "");
    EXPECT_EQ(snapshot(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InterruptedRun,
    ::testing::Values(
        Interruption{SIGINT, LongRun, 3}, Interruption{SIGTERM, LongRun, 3},
        Interruption{SIGHUP, LongRun, 1},
        // Stepping to a far frame takes seconds before the first frame.
        Interruption{
            SIGINT, {"--source", "1,1,12,10,0", "--frame", "1000000000", "-o", "@/f0.png"}, 0}));

// SIGKILL cannot be caught: what the run leaves is recognised and removed by a later run.
TEST(KilledRun, LeavesFilesALaterRunRemovesADayLater) {
    TempFolder folder;
    writeBytes(folder.path() / "f0.png", "an earlier frame");
    std::vector<std::string> args = LongRun;
    for (std::string& arg : args) {
        if (arg.rfind("@/", 0) == 0) {
            arg = (folder.path() / arg.substr(2)).string();
        }
    }
    {
        ChildProcess child(Program, args);
        ASSERT_TRUE(waitForStaging(folder.path(), 2));
        child.signal(SIGKILL);
        child.wait();
        // This rules out a run that finished or failed by itself before the signal came.
        EXPECT_EQ(child.endedBy(), SIGKILL);
    }
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (IsStagingFolderName(entry.path().filename().string())) {
            leftovers.push_back(entry.path());
        }
    }
    // front() below needs an element, and without a leftover the check of its removal would pass
    // for nothing.
    ASSERT_EQ(leftovers.size(), 1u);
    // "an earlier frame" has 16 characters, so this size shows that the kill came before the new
    // f0.png was moved into place.
    EXPECT_EQ(testing::readBytes(folder.path() / "f0.png").size(), 16u) << "the earlier frame";

    // A day is not yet past: a later run leaves it, as it might belong to a run still going.
    ChildProcess early(Program, {"-o", (folder.path() / "x.png").string()});
    ASSERT_EQ(early.wait(), ExitOk) << early.err();
    EXPECT_TRUE(std::filesystem::exists(leftovers.front()));

    // 25 hours are 90000 seconds, one hour more than a day. Setting the folder's times back spares
    // the test the wait.
    const timespec old{time(nullptr) - 25 * 3600, 0};
    // utimensat reads the access time from the first element and the modification time from the
    // second.
    const timespec times[2] = {old, old};
    ASSERT_EQ(utimensat(AT_FDCWD, leftovers.front().c_str(), times, 0), 0);
    ChildProcess later(Program, {"-o", (folder.path() / "x.png").string()});
    ASSERT_EQ(later.wait(), ExitOk) << later.err();
    EXPECT_FALSE(std::filesystem::exists(leftovers.front()));
    std::vector<std::string> names;
    for (const auto& [name, bytes] : snapshot(folder.path())) {
        names.push_back(name);
    }
    // The snapshot is a map sorted by name, so the order is fixed. The list also shows that
    // nothing from the staging folder was spilled into its parent.
    EXPECT_EQ(names, (std::vector<std::string>{"f0.png", "x.png"}));
}

// The marks' text needs a font and a platform: the program makes its own offscreen one.
TEST(MarksRun, NeedsNoDisplayAndSaysNothingOfQt) {
    TempFolder folder;
    const std::string png = (folder.path() / "marked.png").string();
    // env drops the variables for the child alone and then becomes the program, so the status and
    // the output are the program's own.
    ChildProcess run("/usr/bin/env",
                     {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", Program,
                      "--size", "120x90", "--source", "40,45,10,10,0", "--source", "80,45,10,10,0",
                      "--marks", "sources,lines", "-o", png});
    ASSERT_EQ(run.wait(), ExitOk) << run.err();
    EXPECT_EQ(run.err(), "");
    const std::vector<std::uint8_t> bytes = testing::readBytes(png);
    // Colour type 2, RGB, in the header chunk: not the gray picture of a plain -o.
    ASSERT_GT(bytes.size(), 25u);
    // A PNG starts with 8 bytes of signature, 8 of chunk length and type, and 8 of width and
    // height. The bit depth is then byte 24 and the colour type byte 25, which the size check
    // above makes valid to read.
    EXPECT_EQ(bytes[25], 2);
}

}  // namespace
}  // namespace volnaris
