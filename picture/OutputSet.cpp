/*
 * Puts a run's files into place as one set and answers a failure by putting the earlier files
 * back. state_ keeps the order of calls: check, open, the writing to each stagedPath(), commit,
 * then keep or rollback; check, open, commit and rollback refuse a call out of turn. entries_
 * holds the files and folders_ the distinct target folders, joined by Entry::folder. During a
 * commit each entry records how far its move got (backup, moved), and undo() works from these
 * marks alone. The locks taken in commit() stay held until the set is kept or undone.
 */
#include "OutputSet.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#include "FolderTools.h"
#include "TemporaryNames.h"

namespace volnaris {

namespace {

// Refuses a call made in the wrong state; `what` ends the sentence, as in "the files are not ready
// to be checked".
WriteResult NotReady(const std::string& name, const char* what) {
    return WriteResult::contentFailure(name, std::string("the files are not ready to ") + what);
}

/** Makes a fresh staging folder in `folder`, readable by its owner only. */
int MakeStagingFolder(const std::string& folder, std::string& staging) {
    constexpr int kAttempts = 64;
    // A name already taken costs one attempt and gets a new token; another error would not change
    // with the name, so it is returned at once. On failure `staging` still holds the last name
    // tried.
    for (int i = 0; i < kAttempts; ++i) {
        staging = folder + "/" + StagingFolderName(RandomToken());
        if (::mkdir(staging.c_str(), 0700) == 0) {
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

}  // namespace

OutputSet::OutputSet(FileCalls calls) : calls_(std::move(calls)) {}

OutputSet::~OutputSet() {
    // undo() also clears the staging folders and releases the locks; the call after it serves a
    // set given up before its commit.
    if (state_ == State::Committed) {
        undo();
    }
    removeStaging();
}

std::size_t OutputSet::add(std::string name, std::string folderLabel) {
    Entry entry;
    entry.folderLabel = std::move(folderLabel);
    entry.target.name = name;
    // Until check() resolves it, the path is just the name as given. The name is copied above
    // before it is moved from here.
    entry.target.path = std::move(name);
    entries_.push_back(std::move(entry));
    return entries_.size() - 1;
}

WriteResult OutputSet::check() {
    if (state_ != State::Naming && state_ != State::Checked) {
        return NotReady(entries_.empty() ? std::string() : name(0), "be checked");
    }
    // A repeated check() numbers the folders afresh, and each entry gets its new number below.
    folders_.clear();
    std::map<std::string, std::size_t> folderIndex;
    CheckedFolders checked;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (WriteResult resolved = ResolveTarget(entry.target.name, entry.target, checked);
            !resolved.ok) {
            // A CreateFile failure concerns the folder and is told about the folder's label; other
            // failures keep the name of the file.
            return resolved.step == WriteStep::CreateFile ? resolved.about(folderLabel(i))
                                                          : resolved;
        }
        const std::string folder = FolderOf(entry.target.path);
        // Each distinct folder gets the next free number: targets in folders a, a and b get 0, 0
        // and 1, and folders_ ends with two elements.
        const auto [at, added] = folderIndex.try_emplace(folder, folders_.size());
        if (added) {
            folders_.push_back({folder, {}, false, false, false});
        }
        entry.folder = at->second;
    }
    state_ = State::Checked;
    return {};
}

// Compares real folder plus base name, so that two spellings of one folder, such as "out" and
// "./out", count as the same. A folder that realpath() cannot resolve is compared by its path as
// it stands.
std::optional<std::pair<std::size_t, std::size_t>> OutputSet::findSameFile() const {
    std::vector<std::string> realFolders;
    for (const Folder& folder : folders_) {
        char resolved[PATH_MAX];
        realFolders.push_back(::realpath(folder.path.c_str(), resolved) != nullptr ? resolved
                                                                                   : folder.path);
    }
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        const std::string key = realFolders.at(entry.folder) + "/" + BaseNameOf(entry.target.path);
        // The first index stays with its key: if files 0 and 2 lead to one file, the insert for 2
        // adds nothing and {0, 2} is returned.
        const auto [at, added] = seen.try_emplace(key, i);
        if (!added) {
            return std::pair{at->second, i};
        }
    }
    return std::nullopt;
}

WriteResult OutputSet::open(const RunReport& report) {
    if (state_ != State::Checked) {
        return NotReady(entries_.empty() ? std::string() : name(0), "be written");
    }
    for (std::size_t f = 0; f < folders_.size(); ++f) {
        Folder& folder = folders_[f];
        // Only under the folder's lock is a journal there surely a dead run's; while another
        // run holds it, that run has finished them.
        FolderLocks lock;
        if (lock.acquire({folder.path}, std::chrono::milliseconds(0), {}, folder.path).ok) {
            for (FinishedRun& run : FinishInterruptedRuns(folder.path)) {
                if (report) {
                    report(run);
                }
                // Only after the report: if this run is killed before it has told, the next one
                // can still find the record and tell.
                ForgetFinishedRun(run);
                finished_.push_back(std::move(run));
            }
        }
        // The lock is not held while the content is written; commit() takes the locks again, and
        // recheck() then repeats the checks on the targets.
        lock.release();
        RemoveStaleLeftovers(folder.path);
        if (const int error = MakeStagingFolder(folder.path, folder.staging); error != 0) {
            // The name left here belongs to a folder this run did not make, perhaps another run's;
            // removeStaging() would delete it if it were not cleared.
            folder.staging.clear();
            removeStaging();
            return WriteResult::systemFailure(folderLabel(firstIn(f)), WriteStep::CreateFolder,
                                              error);
        }
    }
    state_ = State::Open;
    return {};
}

std::string OutputSet::stagedPath(std::size_t index) const {
    const Entry& entry = entries_.at(index);
    return folders_.at(entry.folder).staging + "/" + StagedEntryName(index);
}

const std::string& OutputSet::folderLabel(std::size_t index) const {
    const Entry& entry = entries_.at(index);
    return entry.folderLabel.empty() ? entry.target.name : entry.folderLabel;
}

std::string OutputSet::backupPath(std::size_t index) const {
    const Entry& entry = entries_.at(index);
    return folders_.at(entry.folder).staging + "/" + BackupEntryName(index);
}

// Repeats the checks of check() under the lock, but compares the resolved path with the one found
// then: the staging folder was chosen for that path and must still match it.
WriteResult OutputSet::recheck() {
    CheckedFolders checked;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        WriteTarget now;
        if (WriteResult resolved = ResolveTarget(entry.target.name, now, checked); !resolved.ok) {
            return resolved;
        }
        if (now.path != entry.target.path) {
            return WriteResult::contentFailure(
                entry.target.name, "its link was changed to lead elsewhere during the run");
        }
        // The journal and the backup go by the file as it is now, not as check() found it; one
        // that appeared since is kept like any other.
        entry.target.existing = now.existing;
        struct stat staged {};
        // lstat() does not follow links, so a symbolic link under the staged name is refused just
        // as a missing file is.
        if (::lstat(stagedPath(i).c_str(), &staged) != 0 || !S_ISREG(staged.st_mode)) {
            return WriteResult::contentFailure(entry.target.name, "it was never written");
        }
    }
    return {};
}

// Marks the entry after each step that succeeded, so that undo() knows how far it got. The
// journals must be written before the first call.
WriteResult OutputSet::moveIntoPlace(std::size_t index) {
    Entry& entry = entries_[index];
    const std::string& target = entry.target.path;
    const std::string staged = stagedPath(index);
    if (entry.target.existing) {
        const std::string backup = backupPath(index);
        // A second link keeps the earlier file without its name ever going missing; where a
        // file system has no links, it is moved aside instead.
        if (calls_.link(target.c_str(), backup.c_str()) == 0) {
            entry.backup = Backup::Linked;
        } else if (calls_.rename(target.c_str(), backup.c_str()) == 0) {
            entry.backup = Backup::MovedAside;
        } else {
            return WriteResult::systemFailure(entry.target.name, WriteStep::Backup, errno);
        }
        // Done while the file still has its staged name, before it can be seen under the target's.
        // If it cannot be opened, the move goes on without this step.
        const int fd = ::open(staged.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            TakeOverAttributes(fd, *entry.target.existing);
            ::close(fd);
        }
    }
    // rename() replaces the target in one step, so with a linked backup the name leads to the
    // earlier file or to the new one at every moment.
    if (calls_.rename(staged.c_str(), target.c_str()) != 0) {
        return WriteResult::systemFailure(entry.target.name, WriteStep::MoveIntoPlace, errno);
    }
    entry.moved = true;
    return {};
}

// The folder must have at least one entry, or the loop runs off the end. check() sees to that, as
// it adds a folder only for an entry in it.
std::size_t OutputSet::firstIn(std::size_t folder) const {
    std::size_t first = 0;
    while (entries_[first].folder != folder) {
        ++first;
    }
    return first;
}

// Gives each staged file a second link that stays behind when the file is moved. While that link
// stands, the inode cannot pass to another file, so its number still identifies the new file after
// a kill.
WriteResult OutputSet::pinNewFiles() {
    for (std::size_t f = 0; f < folders_.size(); ++f) {
        Folder& folder = folders_[f];
        folder.pinned = true;
        for (std::size_t i = firstIn(f); i < entries_.size(); ++i) {
            if (entries_[i].folder != f) {
                continue;
            }
            const std::string pin = folder.staging + "/" + PinEntryName(i);
            if (calls_.link(stagedPath(i).c_str(), pin.c_str()) == 0) {
                continue;
            }
            // A failure on the folder's first file is taken to mean that links do not work there;
            // after one has worked, a failure is a real error. With files 0 and 2 in a folder,
            // failing on 0 clears pinned, failing on 2 fails the commit.
            if (i != firstIn(f)) {
                return WriteResult::systemFailure(entries_[i].target.name, WriteStep::MoveIntoPlace,
                                                  errno);
            }
            // A file system without links: the journal names the files by identity alone.
            folder.pinned = false;
            break;
        }
    }
    return {};
}

WriteResult OutputSet::writeJournals() {
    for (std::size_t f = 0; f < folders_.size(); ++f) {
        Journal journal;
        journal.pinned = folders_[f].pinned;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& entry = entries_[i];
            if (entry.folder != f) {
                continue;
            }
            struct stat staged {};
            if (::lstat(stagedPath(i).c_str(), &staged) != 0) {
                return WriteResult::systemFailure(entry.target.name, WriteStep::MoveIntoPlace,
                                                  errno);
            }
            JournalEntry& e = journal.entries.emplace_back();
            e.index = i;
            e.name = BaseNameOf(entry.target.path);
            // Read after pinning, yet the same as before it: a new link changes neither the size
            // nor the modification time, and FileIdentity holds no link count.
            e.written = FileIdentity::of(staged);
            if (entry.target.existing) {
                e.replaced = FileIdentity::of(*entry.target.existing);
            }
        }
        if (const int error = WriteJournal(folders_[f].staging, journal); error != 0) {
            return WriteResult::systemFailure(folderLabel(firstIn(f)), WriteStep::CreateFolder,
                                              error);
        }
    }
    return {};
}

// `done` is set folder by folder as each rename succeeds, so if a later one fails, undo() reopens
// exactly the journals already renamed.
WriteResult OutputSet::markDone() {
    for (std::size_t f = 0; f < folders_.size(); ++f) {
        Folder& folder = folders_[f];
        const std::string journal = folder.staging + "/" + JournalEntryName();
        const std::string done = folder.staging + "/" + DoneEntryName();
        if (calls_.rename(journal.c_str(), done.c_str()) != 0) {
            return WriteResult::systemFailure(folderLabel(firstIn(f)), WriteStep::MoveIntoPlace,
                                              errno);
        }
        folder.done = true;
        SyncFolder(folder.staging);
    }
    return {};
}

// Reverses markDone() and skips folders that were never marked, so for a commit that failed
// earlier it does nothing.
std::string OutputSet::reopenJournals() {
    for (Folder& folder : folders_) {
        if (!folder.done) {
            continue;
        }
        const std::string journal = folder.staging + "/" + JournalEntryName();
        const std::string done = folder.staging + "/" + DoneEntryName();
        if (calls_.rename(done.c_str(), journal.c_str()) != 0) {
            return "the new files stay in place: reopening the journal in \"" + folder.staging +
                   "\" failed (" + std::generic_category().message(errno) + ")";
        }
        folder.done = false;
        SyncFolder(folder.staging);
    }
    return {};
}

WriteResult OutputSet::commit(const CommitOptions& options) {
    if (state_ != State::Open) {
        return NotReady(entries_.empty() ? std::string() : name(0), "be moved into place");
    }
    const auto cancelled = [&] { return options.cancelled && options.cancelled(); };
    std::vector<std::string> folders;
    for (const Folder& folder : folders_) {
        folders.push_back(folder.path);
    }
    // A failed commit ends the set as a cancelled one does: nothing moved, nothing staged.
    WriteResult failure = locks_.acquire(folders, options.lockWait, options.cancelled, name(0));
    if (failure.ok) {
        // Under the lock: a folder may have appeared under a name, a file turned read-only.
        failure = recheck();
    }
    // Pins and journals build on what recheck() just refreshed, and the journals must stand before
    // the first move: a later run learns from them what to put back.
    if (failure.ok) {
        failure = pinNewFiles();
    }
    if (failure.ok) {
        failure = writeJournals();
    }
    for (std::size_t i = 0; i < entries_.size() && failure.ok; ++i) {
        failure = moveIntoPlace(i);
    }
    if (failure.ok && cancelled()) {
        failure = WriteResult::contentFailure(name(0), "the run was interrupted");
    }
    if (failure.ok) {
        // The folders are synced before the journals are renamed, so that "done" is not recorded
        // ahead of the moves it vouches for.
        for (const Folder& folder : folders_) {
            SyncFolder(folder.path);
        }
        failure = markDone();
    }
    if (!failure.ok) {
        // Also runs when the locks or the recheck failed; no entry is marked then, and it merely
        // clears up. What could not be put back is added to the first failure's detail.
        if (const std::string lost = undo(); !lost.empty()) {
            failure.detail += (failure.detail.empty() ? "" : "; ") + lost;
        }
        return failure;
    }
    // The locks stay held, so that a rollback still finds the folders as this commit left them
    // with respect to other runs that lock.
    state_ = State::Committed;
    return {};
}

void OutputSet::keep() noexcept {
    if (state_ != State::Committed) {
        return;
    }
    // Set before the staging folders go: the replaced files are deleted with them, so from here on
    // there is nothing to roll back to.
    state_ = State::Done;
    removeStaging();
    locks_.release();
}

WriteResult OutputSet::rollback() {
    if (state_ != State::Committed) {
        return NotReady(entries_.empty() ? std::string() : name(0), "be put back");
    }
    const std::string lost = undo();
    if (lost.empty()) {
        return {};
    }
    return WriteResult::contentFailure(name(0), lost);
}

std::string OutputSet::undo() {
    // With its journal back, a run killed while undoing is finished by the next.
    if (std::string stays = reopenJournals(); !stays.empty()) {
        // Without its journals the undoing is not begun at all; the new files stay and the earlier
        // ones go with the staging folders.
        state_ = State::Done;
        removeStaging();
        locks_.release();
        return stays;
    }
    std::string lost;
    // Goes on after a failure, so that one file that cannot be put back does not hold up the
    // others.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& entry = entries_[i];
        const std::string& target = entry.target.path;
        bool restored = true;
        // A linked backup with no move needs nothing, as the target never lost its name. One moved
        // aside must go back even if the new file never arrived.
        if (entry.backup != Backup::None && (entry.moved || entry.backup == Backup::MovedAside)) {
            restored = calls_.rename(backupPath(i).c_str(), target.c_str()) == 0;
        } else if (entry.moved) {
            // The new file replaced nothing, so removing it restores the folder; if it is already
            // gone, that is just as good.
            restored = ::unlink(target.c_str()) == 0 || errno == ENOENT;
        }
        // Only the first failure is put into words, but the lines below keep the staging folder
        // for every earlier file that is stuck there.
        if (!restored && lost.empty()) {
            const int error = errno;
            lost = "putting back \"" + entry.target.name + "\" failed (" +
                   std::generic_category().message(error) + ")";
            if (entry.backup != Backup::None) {
                lost += "; its earlier content is kept as \"" + backupPath(i) + "\"";
            }
        }
        if (!restored && entry.backup != Backup::None) {
            folders_[entry.folder].keepStaging = true;
        }
        entry.backup = Backup::None;
        entry.moved = false;
    }
    for (const Folder& folder : folders_) {
        SyncFolder(folder.path);
    }
    state_ = State::Done;
    // The journals go before the lock: a run that finds one takes it for a dead run's.
    removeStaging();
    locks_.release();
    return lost;
}

// Can be called again at no cost: a folder's staging name is cleared once it is dealt with, and an
// empty name is skipped.
void OutputSet::removeStaging() noexcept {
    for (Folder& folder : folders_) {
        if (folder.staging.empty() || folder.keepStaging) {
            continue;
        }
        // The journal first: without it, a half-removed folder is no run to finish; "done"
        // last: while it is there, a later run knows that what is left is nobody's.
        ::unlink((folder.staging + "/" + JournalEntryName()).c_str());
        // The paths are gathered first, so that nothing is deleted while the iterator is still
        // walking the folder.
        std::vector<std::filesystem::path> inside;
        std::error_code ignored;
        for (std::filesystem::directory_iterator it(folder.staging, ignored), end;
             !ignored && it != end; it.increment(ignored)) {
            if (it->path().filename() != DoneEntryName()) {
                inside.push_back(it->path());
            }
        }
        for (const std::filesystem::path& path : inside) {
            std::filesystem::remove_all(path, ignored);
        }
        ::unlink((folder.staging + "/" + DoneEntryName()).c_str());
        std::filesystem::remove_all(folder.staging, ignored);
        folder.staging.clear();
        folder.done = false;
    }
}

}  // namespace volnaris
