// volnaris-render killed at a chosen system call (strace's fault injection), and the run after
// it: what the journal puts right, what it must never touch, and what it says.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "RenderCommand.h"
#include "TempFolder.h"
#include "TemporaryNames.h"

namespace volnaris {
namespace {

using testing::ChildProcess;
using testing::TempFolder;
using testing::writeBytes;
using Files = std::map<std::string, std::string>;

const std::string Program = VOLNARIS_RENDER;
const std::string Strace = "/usr/bin/strace";

/** Five frames: three replace earlier files, two are new. */
std::vector<std::string> fiveFrames(const std::filesystem::path& folder) {
    return {"--size",      "16x16",   "--source",
            "5,5,12,10,0", "--quiet", "--frames",
            "5",           "-o",      (folder / "f%d.png").string()};
}

const Files Earlier = {{"f0.png", "earlier 0"}, {"f1.png", "earlier 1"}, {"f2.png", "earlier 2"}};

/** The files a run of fiveFrames() writes. */
Files newFrames() {
    TempFolder folder;
    ChildProcess run(Program, fiveFrames(folder.path()));
    EXPECT_EQ(run.wait(), ExitOk) << run.err();
    return testing::snapshot(folder.path());
}

/** The folder's files, without the staging folders. */
Files visible(const std::filesystem::path& folder) {
    Files files;
    for (const auto& [name, content] : testing::snapshot(folder)) {
        if (!name.starts_with(".volnaris-")) {
            files.emplace(name, content);
        }
    }
    return files;
}

/** Entries of staging folders that hold what a later run needs or must remove. */
std::vector<std::string> journalsAndCopies(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& [name, content] : testing::snapshot(folder)) {
        const std::string entry = name.substr(name.find('/') + 1);
        if (name.find('/') != std::string::npos &&
            (entry == JournalEntryName() || entry == DoneEntryName() ||
             entry.starts_with("old-"))) {
            found.push_back(name);
        }
    }
    return found;
}

struct Outcome {
    bool killed = false;
    std::string out;
    std::string err;
};

/** A run killed with SIGKILL at its `nth` call of `syscall`; one that never makes it ends. */
Outcome runKilledAt(const std::string& syscall, int nth, const std::vector<std::string>& args) {
    std::vector<std::string> traced = {
        "-f",
        "-o",
        "/dev/null",
        "-e",
        "trace=" + syscall,
        "-e",
        "inject=" + syscall + ":signal=SIGKILL:when=" + std::to_string(nth),
        "--",
        Program};
    traced.insert(traced.end(), args.begin(), args.end());
    ChildProcess run(Strace, traced);
    const int status = run.wait();
    // strace ends as its tracee did: by the same signal.
    return {run.endedBy() == SIGKILL || status == 128 + SIGKILL, run.out(), run.err()};
}

bool haveStrace() {
    return access(Strace.c_str(), X_OK) == 0;
}

const char* const KilledCalls[] = {"rename", "link", "unlink", "renameat", "unlinkat", "rmdir"};

// Killed at any of these calls, a run leaves a set that the next run makes whole: the earlier
// files, or the new ones once it has said it is done. The next run's line is there exactly when
// it changed something, and no copy or journal is left behind for good.
TEST(KilledRun, AtAnyCallTheNextRunLeavesAWholeSetAndSaysSoOnce) {
    if (!haveStrace()) {
        GTEST_SKIP() << "needs strace (scripts/install-deps.sh)";
    }
    const Files fresh = newFrames();
    ASSERT_EQ(fresh.size(), 5u);
    int kills = 0;
    int mixed = 0;
    for (const std::string syscall : KilledCalls) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(syscall + " #" + std::to_string(nth));
            TempFolder folder;
            for (const auto& [name, content] : Earlier) {
                writeBytes(folder.path() / name, content);
            }
            const Outcome killed = runKilledAt(syscall, nth, fiveFrames(folder.path()));
            if (!killed.killed) {
                EXPECT_EQ(visible(folder.path()), fresh) << killed.err;
                break;
            }
            ++kills;
            const Files left = visible(folder.path());
            mixed += left != Earlier && left != fresh;

            ChildProcess next(Program, {"--size", "8x8", "-o", (folder.path() / "x.png").string()});
            ASSERT_EQ(next.wait(), ExitOk) << next.err();
            Files after = visible(folder.path());
            after.erase("x.png");
            if (killed.out.find("max_amplitude") != std::string::npos) {
                EXPECT_EQ(after, fresh) << "a run that said it was done is not undone";
            } else {
                EXPECT_TRUE(after == fresh || after == Earlier) << "a mixed set stays mixed";
            }
            const bool changed = after != left;
            EXPECT_EQ(next.err().find("made whole") != std::string::npos, changed) << next.err();
            EXPECT_EQ(next.err().find(" 0 "), std::string::npos) << next.err();
            EXPECT_EQ(journalsAndCopies(folder.path()), std::vector<std::string>{});
        }
    }
    EXPECT_GT(kills, 20);
    EXPECT_GT(mixed, 0) << "no kill left a mixed set to make whole";
}

bool holdsJournal(const std::filesystem::path& folder) {
    for (const std::string& name : journalsAndCopies(folder)) {
        if (name.ends_with("/" + JournalEntryName())) {
            return true;
        }
    }
    return false;
}

/**
 * A folder where a run of fiveFrames() was killed with every file moved and its journal still
 * there: the first such call, found once.
 */
void killBeforeDone(const std::filesystem::path& folder, const Files& fresh) {
    static std::pair<std::string, int> call;
    const auto attempt = [&](const std::string& syscall, int nth) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::filesystem::remove_all(entry.path());
        }
        for (const auto& [name, content] : Earlier) {
            writeBytes(folder / name, content);
        }
        return runKilledAt(syscall, nth, fiveFrames(folder)).killed && visible(folder) == fresh &&
               holdsJournal(folder);
    };
    if (!call.first.empty()) {
        ASSERT_TRUE(attempt(call.first, call.second));
        return;
    }
    for (const std::string syscall : {"rename", "unlink"}) {
        for (int nth = 1; nth <= 12; ++nth) {
            if (attempt(syscall, nth)) {
                call = {syscall, nth};
                return;
            }
        }
    }
    FAIL() << "no call left every file moved and the journal there";
}

ino_t inodeOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(lstat(file.c_str(), &info), 0);
    return info.st_ino;
}

struct UserEdit {
    const char* what;
    const char* file;
    bool inPlace;  // the same inode, its content written over
    const char* says;
};

void PrintTo(const UserEdit& c, std::ostream* os) {
    *os << c.what;
}

class FileWrittenAfterTheKill : public ::testing::TestWithParam<UserEdit> {};

// Between the kill and the next run the user writes one of the names: a new file there (which
// ext4 may give the freed inode number) or the same file written over. It is never removed.
TEST_P(FileWrittenAfterTheKill, IsKeptAndTheRestIsMadeWhole) {
    if (!haveStrace()) {
        GTEST_SKIP() << "needs strace (scripts/install-deps.sh)";
    }
    const Files fresh = newFrames();
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(killBeforeDone(folder.path(), fresh));
    const std::filesystem::path file = folder.path() / GetParam().file;
    const ino_t before = inodeOf(file);
    if (!GetParam().inPlace) {
        std::filesystem::remove(file);
    }
    writeBytes(file, "MY FILE");
    EXPECT_EQ(inodeOf(file) == before, GetParam().inPlace);

    ChildProcess next(Program, {"--size", "8x8", "-o", (folder.path() / "x.png").string()});
    ASSERT_EQ(next.wait(), ExitOk) << next.err();
    EXPECT_NE(next.err().find(GetParam().says), std::string::npos) << next.err();
    EXPECT_EQ(testing::readBytes(file).size(), 7u) << "the user's file is kept";
    Files after = visible(folder.path());
    after.erase("x.png");
    after.erase(GetParam().file);
    Files expected = Earlier;
    expected.erase(GetParam().file);
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileWrittenAfterTheKill,
    ::testing::Values(
        UserEdit{"a new file under a new frame's name", "f4.png", false,
                 "made whole: 3 earlier files put back, 1 new file removed"},
        UserEdit{"a new frame written over", "f4.png", true,
                 "3 earlier files put back, 1 new file removed; \"f4.png\" kept: it was changed "
                 "after that run was killed"},
        UserEdit{"a frame that replaced one written over", "f0.png", true,
                 "2 earlier files put back, 2 new files removed; 1 earlier file kept in"}));

// The run that undoes a killed one is killed too, at any call: the repair is told of by it or
// by a later run, and the set ends whole.
TEST(KilledRun, ARepairIsToldOfEvenWhenItsRunIsKilled) {
    if (!haveStrace()) {
        GTEST_SKIP() << "needs strace (scripts/install-deps.sh)";
    }
    const Files fresh = newFrames();
    int kills = 0;
    for (const std::string syscall : {"renameat", "unlinkat", "unlink", "rmdir"}) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(std::string(syscall) + " #" + std::to_string(nth));
            TempFolder folder;
            ASSERT_NO_FATAL_FAILURE(killBeforeDone(folder.path(), fresh));
            const Outcome repairing = runKilledAt(
                syscall, nth, {"--size", "8x8", "-o", (folder.path() / "x.png").string()});
            ChildProcess later(Program,
                               {"--size", "8x8", "-o", (folder.path() / "y.png").string()});
            ASSERT_EQ(later.wait(), ExitOk) << later.err();
            const std::string told = repairing.err + later.err();
            EXPECT_NE(told.find("made whole: 3 earlier files put back, 2 new files removed"),
                      std::string::npos)
                << told;
            Files after = visible(folder.path());
            after.erase("x.png");
            after.erase("y.png");
            EXPECT_EQ(after, Earlier);
            EXPECT_EQ(journalsAndCopies(folder.path()), std::vector<std::string>{});
            if (!repairing.killed) {
                EXPECT_EQ(later.err(), "") << "told of once";
                break;
            }
            ++kills;
        }
    }
    EXPECT_GT(kills, 3);
}

// A journal damaged after the kill is not followed: the set stays as the kill left it, with
// the copies needed to put it right by hand, and the line says where to look.
TEST(KilledRun, ADamagedJournalIsToldOfAndChangesNothing) {
    if (!haveStrace()) {
        GTEST_SKIP() << "needs strace (scripts/install-deps.sh)";
    }
    const Files fresh = newFrames();
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(killBeforeDone(folder.path(), fresh));
    std::filesystem::path staging;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (IsStagingFolderName(entry.path().filename().string())) {
            staging = entry.path();
        }
    }
    ASSERT_FALSE(staging.empty());
    std::string text;
    {
        const std::vector<std::uint8_t> bytes = testing::readBytes(staging / JournalEntryName());
        text.assign(bytes.begin(), bytes.end());
    }
    text[text.size() / 2] = static_cast<char>(text[text.size() / 2] ^ 1);
    writeBytes(staging / JournalEntryName(), text);
    const Files before = testing::snapshot(folder.path());

    for (int run = 0; run < 2; ++run) {
        ChildProcess next(Program, {"--size", "8x8", "-o", (folder.path() / "x.png").string()});
        ASSERT_EQ(next.wait(), ExitOk) << next.err();
        EXPECT_NE(next.err().find("volnaris-render: the journal \"" +
                                  (staging / JournalEntryName()).string() +
                                  "\" of a run killed while moving its files was not followed: "),
                  std::string::npos)
            << next.err();
        EXPECT_NE(next.err().find("no file was changed, and what that run left is in \"" +
                                  staging.string() + "\""),
                  std::string::npos)
            << next.err();
        Files after = testing::snapshot(folder.path());
        after.erase("x.png");
        EXPECT_EQ(after, before);
    }
}

struct StrangeJournal {
    const char* what;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& staging)>
        make;
    const char* says;
};

void PrintTo(const StrangeJournal& c, std::ostream* os) {
    *os << c.what;
}

class JournalFromAStranger : public ::testing::TestWithParam<StrangeJournal> {};

// Journals written by hand into a folder, in the form an earlier version read: the next run
// ends by itself, touches neither the user's file nor anything else, and says what it found.
TEST_P(JournalFromAStranger, ChangesNothingAndSaysWhatItFound) {
    TempFolder folder;
    writeBytes(folder.path() / "victim.txt", "MY FILE");
    writeBytes(folder.path() / "out.png", "an earlier picture");
    const std::filesystem::path staging = folder.path() / StagingFolderName("handmadeBBBB");
    std::filesystem::create_directory(staging);
    GetParam().make(folder.path(), staging);

    ChildProcess next("/usr/bin/timeout",
                      {"60", Program, "--size", "8x8", "-o", (folder.path() / "x.png").string()});
    EXPECT_EQ(next.wait(), ExitOk) << next.err();
    EXPECT_NE(next.err().find(
                  "the journal \"" + (staging / JournalEntryName()).string() +
                  "\" of a run killed while moving its files was not followed: " + GetParam().says),
              std::string::npos)
        << next.err();
    EXPECT_EQ(testing::readBytes(folder.path() / "victim.txt").size(), 7u);
    struct stat out {};
    ASSERT_EQ(lstat((folder.path() / "out.png").c_str(), &out), 0);
    EXPECT_TRUE(S_ISREG(out.st_mode)) << "no link was moved in";
    struct stat journal {};
    EXPECT_EQ(lstat((staging / JournalEntryName()).c_str(), &journal), 0) << "it stays";
}

std::string inodeText(const std::filesystem::path& file) {
    return std::to_string(inodeOf(file));
}

INSTANTIATE_TEST_SUITE_P(
    Table, JournalFromAStranger,
    ::testing::Values(
        StrangeJournal{"the user's file as a new one",
                       [](const auto& folder, const auto& staging) {
                           writeBytes(staging / JournalEntryName(),
                                      "volnaris-journal 1\n0 0 " +
                                          inodeText(folder / "victim.txt") + " 10:victim.txt\n");
                       },
                       "it was written by another version of the program"},
        StrangeJournal{"the user's file behind a name with a NUL",
                       [](const auto& folder, const auto& staging) {
                           writeBytes(staging / JournalEntryName(),
                                      "volnaris-journal 1\n0 0 " +
                                          inodeText(folder / "victim.txt") + " 14:victim.txt" +
                                          std::string(1, '\0') + "png\n");
                       },
                       "it was written by another version of the program"},
        StrangeJournal{"a link to a system file as an earlier picture",
                       [](const auto&, const auto& staging) {
                           std::filesystem::create_symlink("/etc/passwd", staging / "old-0");
                           writeBytes(staging / JournalEntryName(),
                                      "volnaris-journal 1\n0 1 1 7:out.png\n");
                       },
                       "it was written by another version of the program"},
        StrangeJournal{"a link to /dev/zero",
                       [](const auto&, const auto& staging) {
                           std::filesystem::create_symlink("/dev/zero",
                                                           staging / JournalEntryName());
                       },
                       "it is a symbolic link"},
        StrangeJournal{"a pipe",
                       [](const auto&, const auto& staging) {
                           ASSERT_EQ(mkfifo((staging / JournalEntryName()).c_str(), 0600), 0);
                       },
                       "it is not a regular file"},
        StrangeJournal{"twenty megabytes of entries",
                       [](const auto&, const auto& staging) {
                           std::string text = "volnaris-journal 1\n";
                           while (text.size() < (20u << 20)) {
                               text += "0 0 1 5:a.png\n";
                           }
                           writeBytes(staging / JournalEntryName(), text);
                       },
                       "it was written by another version of the program"}));

}  // namespace
}  // namespace volnaris
