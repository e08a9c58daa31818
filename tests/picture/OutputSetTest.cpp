#include "OutputSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FolderTools.h"
#include "SafeFileWriter.h"
#include "TempFolder.h"
#include "TemporaryNames.h"

namespace volnaris {
namespace {

using testing::snapshot;
using testing::TempFolder;
using testing::writeBytes;
using Files = std::map<std::string, std::string>;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

const std::vector<std::string> Names = {"a.gif", "b.png", "c.grid", "d.png"};
// a.gif and b.png exist before the run; c.grid and d.png are new.
const Files Before = {{"a.gif", "earlier a"}, {"b.png", "earlier b"}};
const Files After = {
    {"a.gif", "new a"}, {"b.png", "new b"}, {"c.grid", "new c"}, {"d.png", "new d"}};

/** A set of the four files in `folder`, staged and ready to commit. */
void prepare(OutputSet& set, const std::filesystem::path& folder, const std::string& tag = "new") {
    for (const std::string& name : Names) {
        set.add(folder / name);
    }
    ASSERT_TRUE(set.check().ok);
    ASSERT_TRUE(set.open().ok);
    for (std::size_t i = 0; i < Names.size(); ++i) {
        const WriteResult staged = WriteStagedFile(set.stagedPath(i), set.name(i),
                                                   bytesOf(tag + " " + Names[i].substr(0, 1)));
        ASSERT_TRUE(staged.ok) << staged.message();
    }
}

void writeFiles(const std::filesystem::path& folder, const Files& files) {
    for (const auto& [name, text] : files) {
        writeBytes(folder / name, text);
    }
}

/** Calls that count renames and fail the one numbered `failAt` (from 1); links may be refused. */
FileCalls failingCalls(int& renames, int failAt, bool linksWork) {
    FileCalls calls;
    calls.rename = [&renames, failAt](const char* from, const char* to) {
        if (++renames == failAt) {
            errno = ENOSPC;
            return -1;
        }
        return ::rename(from, to);
    };
    calls.link = [linksWork](const char* from, const char* to) {
        if (!linksWork) {
            errno = EPERM;  // as on a file system without hard links
            return -1;
        }
        return ::link(from, to);
    };
    return calls;
}

class OutputSetMoves : public ::testing::TestWithParam<bool> {};

TEST_P(OutputSetMoves, AFailedMoveAtAnyPointLeavesEveryFileAsItWas) {
    const bool linksWork = GetParam();
    int renamesNeeded = 0;
    {
        TempFolder folder;
        writeFiles(folder.path(), Before);
        OutputSet set(failingCalls(renamesNeeded, 0, linksWork));
        prepare(set, folder.path());
        ASSERT_TRUE(set.commit().ok);
        set.keep();
        EXPECT_EQ(snapshot(folder.path()), After);
    }
    ASSERT_GE(renamesNeeded, 4);
    for (int failAt = 1; failAt <= renamesNeeded; ++failAt) {
        SCOPED_TRACE("rename " + std::to_string(failAt) + " of " + std::to_string(renamesNeeded));
        TempFolder folder;
        writeFiles(folder.path(), Before);
        int renames = 0;
        OutputSet set(failingCalls(renames, failAt, linksWork));
        prepare(set, folder.path());
        const WriteResult committed = set.commit();
        EXPECT_FALSE(committed.ok);
        EXPECT_NE(committed.message().find("No space left on device"), std::string::npos)
            << committed.message();
        EXPECT_EQ(snapshot(folder.path()), Before) << "every file as it was, nothing staged";
    }
}

INSTANTIATE_TEST_SUITE_P(Links, OutputSetMoves, ::testing::Values(true, false),
                         [](const auto& param) {
                             return std::string(param.param ? "Linked" : "MovedAside");
                         });

/**
 * Calls that kill the process with SIGKILL instead of making the call numbered `killAt` (from
 * 1), counting links and renames together: the state a kill between two moves leaves.
 */
FileCalls killingCalls(int& calls, int killAt, bool linksWork) {
    FileCalls fileCalls;
    auto before = [&calls, killAt] {
        if (++calls == killAt) {
            ::kill(::getpid(), SIGKILL);
        }
    };
    fileCalls.rename = [before](const char* from, const char* to) {
        before();
        return ::rename(from, to);
    };
    fileCalls.link = [before, linksWork](const char* from, const char* to) {
        before();
        if (!linksWork) {
            errno = EPERM;
            return -1;
        }
        return ::link(from, to);
    };
    return fileCalls;
}

/** Runs a commit of the four files in a child killed at call `killAt`; the child's status. */
int commitKilledAt(const std::filesystem::path& folder, int killAt, bool linksWork) {
    const pid_t child = ::fork();
    if (child == 0) {
        int calls = 0;
        OutputSet set(killingCalls(calls, killAt, linksWork));
        for (const std::string& name : Names) {
            set.add(folder / name);
        }
        if (!set.check().ok || !set.open().ok) {
            ::_exit(3);
        }
        for (std::size_t i = 0; i < Names.size(); ++i) {
            if (!WriteStagedFile(set.stagedPath(i), set.name(i),
                                 bytesOf("new " + Names[i].substr(0, 1)))
                     .ok) {
                ::_exit(3);
            }
        }
        static_cast<void>(set.commit());  // killed in it, or just after
        // Past the last move: killed before the set was kept.
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

/** The links and renames a commit of the four files over the two earlier ones makes. */
int callsOfACommit(bool linksWork) {
    int calls = 0;
    TempFolder folder;
    writeFiles(folder.path(), Before);
    OutputSet set(killingCalls(calls, 0, linksWork));
    prepare(set, folder.path());
    EXPECT_TRUE(set.commit().ok);
    set.keep();
    return calls;
}

/** The folder's files without the staging folders. */
Files visible(const std::filesystem::path& folder) {
    Files files;
    for (const auto& [name, content] : snapshot(folder)) {
        if (!name.starts_with(".volnaris-")) {
            files.emplace(name, content);
        }
    }
    return files;
}

class OutputSetKilled : public ::testing::TestWithParam<bool> {};

// Killed at any link or rename of a commit, or after it, the set is whole once the next run
// has been: the earlier files until the journal is renamed "done", the new ones from then on.
TEST_P(OutputSetKilled, TheNextRunMakesAKilledSetWhole) {
    const bool linksWork = GetParam();
    const int callsNeeded = callsOfACommit(linksWork);
    ASSERT_GE(callsNeeded, 4);
    int mixed = 0;
    for (int killAt = 1; killAt <= callsNeeded + 1; ++killAt) {
        SCOPED_TRACE("killed at call " + std::to_string(killAt) + " of " +
                     std::to_string(callsNeeded));
        TempFolder folder;
        writeFiles(folder.path(), Before);
        const int status = commitKilledAt(folder.path(), killAt, linksWork);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // What the kill left: the staging folder, with its journal once the moves began.
        const Files left = snapshot(folder.path());
        std::string staging;
        for (const auto& [name, content] : left) {
            if (IsStagingFolderName(name)) {
                staging = name;
            }
        }
        ASSERT_FALSE(staging.empty());
        const bool journal = left.count(staging + "/" + JournalEntryName()) != 0;
        const bool done = left.count(staging + "/" + DoneEntryName()) != 0;
        EXPECT_EQ(done, killAt > callsNeeded) << "only the last call makes the set final";
        if (visible(folder.path()) != Before && visible(folder.path()) != After) {
            ++mixed;
            EXPECT_TRUE(journal) << "a mixed set has its journal";
        }

        // The next run into the folder finishes the killed one first, then does its own work.
        OutputSet next;
        next.add(folder.path() / "e.png");
        ASSERT_TRUE(next.check().ok);
        ASSERT_TRUE(next.open().ok);
        for (const FinishedRun& finished : next.finishedRuns()) {
            EXPECT_EQ(finished.staging, (folder.path() / staging).string());
            EXPECT_EQ(finished.problem, "");
            EXPECT_EQ(finished.keptAside, 0u);
            EXPECT_TRUE(finished.worthTelling()) << "a run that changed nothing is not told of";
        }
        ASSERT_TRUE(WriteStagedFile(next.stagedPath(0), next.name(0), bytesOf("next e")).ok);
        ASSERT_TRUE(next.commit().ok);
        next.keep();
        Files expected = done ? After : Before;
        expected["e.png"] = "next e";
        EXPECT_EQ(visible(folder.path()), expected);
        // Killed before its journal was written, the run leaves a staging folder for the
        // stale-file cleaner; otherwise nothing of it is left.
        EXPECT_EQ(snapshot(folder.path()).size(),
                  expected.size() + (journal || done ? 0 : left.size() - Before.size()));
    }
    EXPECT_GT(mixed, 0) << "no kill left files of the new run in place";
}

INSTANTIATE_TEST_SUITE_P(Links, OutputSetKilled, ::testing::Values(true, false),
                         [](const auto& param) {
                             return std::string(param.param ? "Linked" : "MovedAside");
                         });

// A name that holds a file neither run wrote keeps it; the earlier file stays in the staging
// folder, which nothing removes while it holds the only copy.
TEST(OutputSet, AKilledSetNeverOverwritesAFileWrittenSince) {
    TempFolder folder;
    writeFiles(folder.path(), Before);
    // Killed with every file moved, before the journal was renamed.
    const int status = commitKilledAt(folder.path(), callsOfACommit(true), true);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_EQ(visible(folder.path()), After);
    writeBytes(folder.path() / "tmp", "written since");
    std::filesystem::rename(folder.path() / "tmp", folder.path() / "a.gif");

    OutputSet next;
    next.add(folder.path() / "e.png");
    ASSERT_TRUE(next.check().ok);
    ASSERT_TRUE(next.open().ok);
    ASSERT_EQ(next.finishedRuns().size(), 1u);
    EXPECT_EQ(next.finishedRuns()[0].putBack, 1u);
    EXPECT_EQ(next.finishedRuns()[0].removed, 2u);
    EXPECT_EQ(next.finishedRuns()[0].keptAside, 1u);
    const Files left = snapshot(folder.path());
    EXPECT_EQ(left.at("a.gif"), "written since");
    EXPECT_EQ(left.at("b.png"), "earlier b");
    EXPECT_EQ(left.count("c.grid") + left.count("d.png"), 0u);
    const std::string staging = BaseNameOf(next.finishedRuns()[0].staging);
    EXPECT_EQ(left.at(staging + "/" + BackupEntryName(0)), "earlier a");
    EXPECT_EQ(left.count(staging + "/" + JournalEntryName()), 0u) << "told of once";
}

TEST(OutputSet, ACommitIsTakenBackUntilItIsKept) {
    const struct {
        const char* how;
        std::function<void(OutputSet&)> end;
        Files result;
    } cases[] = {
        {"rollback", [](OutputSet& set) { EXPECT_TRUE(set.rollback().ok); }, Before},
        {"destroyed", [](OutputSet&) {}, Before},
        {"kept", [](OutputSet& set) { set.keep(); }, After},
        {"kept, then rolled back",
         [](OutputSet& set) {
             set.keep();
             EXPECT_FALSE(set.rollback().ok);
         },
         After},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TempFolder folder;
        writeFiles(folder.path(), Before);
        {
            OutputSet set;
            prepare(set, folder.path());
            ASSERT_TRUE(set.commit().ok);
            EXPECT_EQ(snapshot(folder.path()).at("a.gif"), "new a");
            c.end(set);
        }
        EXPECT_EQ(snapshot(folder.path()), c.result);
    }
}

TEST(OutputSet, ACancelledCommitChangesNothing) {
    TempFolder folder;
    writeFiles(folder.path(), Before);
    OutputSet set;
    prepare(set, folder.path());
    OutputSet::CommitOptions options;
    options.cancelled = [] { return true; };
    EXPECT_FALSE(set.commit(options).ok);
    EXPECT_EQ(snapshot(folder.path()), Before);
}

TEST(OutputSet, ReplacedFilesKeepTheirPermissions) {
    TempFolder folder;
    writeFiles(folder.path(), Before);
    ASSERT_EQ(chmod((folder.path() / "a.gif").c_str(), 0600), 0);
    ASSERT_EQ(chmod((folder.path() / "b.png").c_str(), 0640), 0);
    const mode_t previous = umask(022);
    {
        OutputSet set;
        prepare(set, folder.path());
        ASSERT_TRUE(set.commit().ok);
        set.keep();
    }
    umask(previous);
    const std::pair<const char*, mode_t> expected[] = {
        {"a.gif", 0600}, {"b.png", 0640}, {"c.grid", 0644}, {"d.png", 0644}};
    for (const auto& [name, mode] : expected) {
        struct stat info {};
        ASSERT_EQ(stat((folder.path() / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << name;
    }
}

// The second run waits for the folder while the first moves its files: the result is one run's
// whole set, never a mix.
TEST(OutputSet, TwoRunsIntoOneFolderMoveTheirFilesOneAfterTheOther) {
    TempFolder folder;
    writeFiles(folder.path(), Before);
    std::atomic<bool> firstIsMoving = false;
    FileCalls slow;
    slow.rename = [&](const char* from, const char* to) {
        const int result = ::rename(from, to);
        if (!firstIsMoving.exchange(true)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        return result;
    };
    OutputSet first(slow);
    prepare(first, folder.path(), "first");
    OutputSet second;
    prepare(second, folder.path(), "second");

    std::thread other([&] {
        while (!firstIsMoving) {
            std::this_thread::yield();
        }
        ASSERT_TRUE(second.commit().ok);
        second.keep();
    });
    ASSERT_TRUE(first.commit().ok);
    first.keep();
    other.join();

    const Files result = snapshot(folder.path());
    EXPECT_EQ(result, (Files{{"a.gif", "second a"},
                             {"b.png", "second b"},
                             {"c.grid", "second c"},
                             {"d.png", "second d"}}));
}

TEST(OutputSet, GivesUpOnAFolderAnotherRunKeepsLocked) {
    TempFolder folder;
    writeFiles(folder.path(), Before);
    const int held = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    OutputSet set;
    prepare(set, folder.path());
    OutputSet::CommitOptions options;
    options.lockWait = std::chrono::milliseconds(100);
    const WriteResult committed = set.commit(options);
    close(held);
    EXPECT_FALSE(committed.ok);
    EXPECT_EQ(committed.step, WriteStep::Lock);
    EXPECT_NE(committed.message().find("another run is still saving in the same folder"),
              std::string::npos)
        << committed.message();
    EXPECT_EQ(snapshot(folder.path()), Before);
}

TEST(OutputSet, FindsNamesThatLeadToTheSameFile) {
    TempFolder folder;
    const std::filesystem::path f = folder.path();
    std::filesystem::create_directory(f / "sub");
    std::filesystem::create_symlink("x.png", f / "link.png");
    std::filesystem::create_directory_symlink("sub", f / "alias");
    const struct {
        std::vector<std::string> names;
        std::optional<std::pair<std::size_t, std::size_t>> same;
    } cases[] = {
        {{f / "x.png", f / "y.png"}, std::nullopt},
        {{f / "x.png", f / "link.png"}, std::pair<std::size_t, std::size_t>{0, 1}},
        {{f / "a.png", f / "sub/../a.png", f / "sub/a.png"},
         std::pair<std::size_t, std::size_t>{0, 1}},
        {{f / "sub/a.png", f / "b.png", f / "alias/a.png"},
         std::pair<std::size_t, std::size_t>{0, 2}},
    };
    for (const auto& c : cases) {
        OutputSet set;
        for (const std::string& name : c.names) {
            set.add(name);
        }
        ASSERT_TRUE(set.check().ok);
        EXPECT_EQ(set.findSameFile(), c.same) << c.names.back();
    }
}

// What a run killed with SIGKILL leaves behind is its own to recognise a day later.
TEST(OutputSet, RemovesOnlyStaleLeftoversOfThisUser) {
    TempFolder folder;
    const std::filesystem::path f = folder.path();
    const std::string stale = StagingFolderName("staleAAAAAAA");
    const std::string onlyCopy = StagingFolderName("onlyCopyBBBB");
    const std::string linked = StagingFolderName("linkedCCCCCC");
    const std::string done = StagingFolderName("doneGGGGGGGG");
    const std::string foreign = TemporaryFileName("foreignDDDDD");
    const std::string fresh = TemporaryFileName("freshEEEEEEE");
    const std::string oldFile = TemporaryFileName("oldFFFFFFFFF");
    writeBytes(f / oldFile, "a temporary file of a killed run");
    std::filesystem::create_directory(f / stale);
    writeBytes(f / stale / StagedEntryName(0), "a staged frame");
    std::filesystem::create_directory(f / onlyCopy);
    writeBytes(f / onlyCopy / BackupEntryName(0), "the only copy of an earlier picture");
    std::filesystem::create_directory(f / linked);
    writeBytes(f / "kept.png", "an earlier picture, still in place");
    std::filesystem::create_hard_link(f / "kept.png", f / linked / BackupEntryName(0));
    // The copies of a run that was done, killed while removing them.
    std::filesystem::create_directory(f / done);
    writeBytes(f / done / BackupEntryName(0), "a picture that run replaced");
    writeBytes(f / done / DoneEntryName(), "its journal");
    writeBytes(f / foreign, "another user's");
    ASSERT_EQ(chown((f / foreign).c_str(), 65534, 65534), 0);
    writeBytes(f / fresh, "a run still going");
    writeBytes(f / ".volnaris-notes.tmp", "not one of ours");
    const timespec twoDaysAgo{time(nullptr) - 2 * 24 * 3600, 0};
    const timespec times[2] = {twoDaysAgo, twoDaysAgo};
    for (const std::string& name :
         {stale, onlyCopy, linked, done, foreign, oldFile, std::string(".volnaris-notes.tmp")}) {
        ASSERT_EQ(utimensat(AT_FDCWD, (f / name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }

    OutputSet set;
    set.add(f / "new.png");
    ASSERT_TRUE(set.check().ok);
    ASSERT_TRUE(set.open().ok);
    ASSERT_TRUE(WriteStagedFile(set.stagedPath(0), set.name(0), bytesOf("new")).ok);
    ASSERT_TRUE(set.commit().ok);
    set.keep();

    Files expected = {
        {onlyCopy, "<dir>"},
        {onlyCopy + "/" + BackupEntryName(0), "the only copy of an earlier picture"},
        {"kept.png", "an earlier picture, still in place"},
        {foreign, "another user's"},
        {fresh, "a run still going"},
        {".volnaris-notes.tmp", "not one of ours"},
        {"new.png", "new"},
    };
    EXPECT_EQ(snapshot(f), expected);
}

}  // namespace
}  // namespace volnaris
