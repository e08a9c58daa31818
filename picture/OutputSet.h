#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "FolderLocks.h"
#include "RunJournal.h"
#include "WriteResult.h"
#include "WriteTarget.h"

namespace volnaris {

/** The calls a commit makes that can fail part way; tests replace them to fail on cue. */
struct FileCalls {
    std::function<int(const char* from, const char* to)> rename = ::rename;
    std::function<int(const char* from, const char* to)> link = ::link;
};

/**
 * Every file one run writes, put in place all together or not at all.
 *
 * The files are named first and checked before any work (check()). open() makes a hidden
 * staging folder beside each target folder, where the content of every file is written under
 * stagedPath(). commit() then, holding a lock on the target folders, keeps each file it
 * replaces (as a second link in the staging folder) and moves the new ones to their names;
 * if any move fails, everything already moved is put back. A journal in each staging folder,
 * written before the first move, lets the next run put things back should this one be killed;
 * once every file is in place, the journal is renamed "done" in one step, and from then on no
 * later run undoes the set. keep() then lets the replaced files go; until then rollback(), or
 * destruction, restores every one of them. Whatever is staged is removed in the end.
 */
class OutputSet {
public:
    explicit OutputSet(FileCalls calls = {});
    /** Rolls back a commit that was not kept, then removes the staging folders. */
    ~OutputSet();
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;

    /**
     * Adds a file to write under `name`; indices count from 0 in the order of adding. A problem
     * with its folder is told about `folderLabel` when one is given (the pattern of numbered
     * frames rather than the first frame's name).
     */
    std::size_t add(std::string name, std::string folderLabel = {});
    std::size_t size() const { return entries_.size(); }
    /** The name as it was given: what messages show. */
    const std::string& name(std::size_t index) const { return entries_.at(index).target.name; }
    /** The file the content goes to, symbolic links followed; known after check(). */
    const std::string& path(std::size_t index) const { return entries_.at(index).target.path; }

    /** Checks every target as ResolveTarget does; the first failure in the order of adding. */
    WriteResult check();

    /** After check(): the first two files, by index, whose names lead to the same file. */
    std::optional<std::pair<std::size_t, std::size_t>> findSameFile() const;

    /** Told about each killed run that open() finished, before its journal goes. */
    using RunReport = std::function<void(const FinishedRun&)>;

    /**
     * Finishes runs that were killed while moving their files into a target folder (see
     * finishedRuns()), tells `report` about each, removes stale leftovers of earlier runs there
     * and makes the staging folders. A run killed before it told is told about by the next.
     */
    WriteResult open(const RunReport& report = {});

    /** What open() found of killed runs and did to make their files whole. */
    const std::vector<FinishedRun>& finishedRuns() const { return finished_; }

    /** Where file `index` is to be written before commit(); needs open(). */
    std::string stagedPath(std::size_t index) const;

    struct CommitOptions {
        /// How long to wait for another run saving into the same folder.
        std::chrono::milliseconds lockWait{std::chrono::seconds(60)};
        /// Asked between steps: true stops the commit and restores every file.
        std::function<bool()> cancelled;
    };

    /**
     * Moves every staged file into place; needs every one of them written. On failure, and
     * when cancelled, every file is as it was before. Once it succeeded, a kill leaves every
     * new file in place.
     */
    WriteResult commit(const CommitOptions& options);
    WriteResult commit() { return commit(CommitOptions{}); }

    /** Makes a commit final: the replaced files are let go and the locks released. */
    void keep() noexcept;

    /** Puts every replaced file back after a commit that was not kept. */
    WriteResult rollback();

private:
    enum class Backup { None, Linked, MovedAside };

    struct Entry {
        WriteTarget target;
        std::string folderLabel;
        std::size_t folder = 0;
        Backup backup = Backup::None;
        bool moved = false;
    };

    struct Folder {
        std::string path;
        std::string staging;
        bool keepStaging = false;  // it holds an earlier file that could not be put back
        bool pinned = false;       // each new file has a second link in the staging folder
        bool done = false;         // its journal is renamed: no later run undoes the set
    };

    enum class State { Naming, Checked, Open, Committed, Done };

    std::string backupPath(std::size_t index) const;
    std::size_t firstIn(std::size_t folder) const;  // the first file in the folder
    const std::string& folderLabel(std::size_t index) const;
    WriteResult recheck();
    WriteResult pinNewFiles();
    WriteResult writeJournals();
    WriteResult moveIntoPlace(std::size_t index);
    WriteResult markDone();
    std::string reopenJournals();  // why the journals could not be reopened, or nothing
    std::string undo();            // what could not be put back, or nothing
    void removeStaging() noexcept;

    FileCalls calls_;
    std::vector<Entry> entries_;
    std::vector<Folder> folders_;
    FolderLocks locks_;
    State state_ = State::Naming;
    std::vector<FinishedRun> finished_;
};

}  // namespace volnaris
