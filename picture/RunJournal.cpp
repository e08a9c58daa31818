#include "RunJournal.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FolderTools.h"
#include "TemporaryNames.h"

namespace volnaris {
namespace {

/** A descriptor closed at the end of its scope. */
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Reason(int error) {
    return std::generic_category().message(error);
}

int WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno != EINTR) {
            return errno;
        }
        if (wrote == 0) {
            return ENOSPC;
        }
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        }
    }
    return 0;
}

int WriteJournalAt(int stagingFd, const Journal& journal) {
    const std::string draft = JournalDraftName();
    ::unlinkat(stagingFd, draft.c_str(), 0);
    const int fd = ::openat(stagingFd, draft.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    int error = WriteAll(fd, JournalText(journal));
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 &&
        ::renameat(stagingFd, draft.c_str(), stagingFd, JournalEntryName().c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlinkat(stagingFd, draft.c_str(), 0);
        return error;
    }
    ::fsync(stagingFd);
    return 0;
}

/**
 * The journal's text, read as the scene reader reads a scene and more warily: no link
 * followed, no waiting on a pipe, a regular file only and no longer than any run writes.
 */
JournalParse ReadJournal(int stagingFd) {
    const int fd = ::openat(stagingFd, JournalEntryName().c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return {std::nullopt,
                errno == ELOOP ? "it is a symbolic link" : "it cannot be read: " + Reason(errno)};
    }
    const Descriptor closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return {std::nullopt, "it cannot be read: " + Reason(errno)};
    }
    if (!S_ISREG(info.st_mode)) {
        return {std::nullopt, "it is not a regular file"};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > MaxJournalBytes) {
        return {std::nullopt,
                "it is longer than any journal (" + std::to_string(info.st_size) + " bytes)"};
    }
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {std::nullopt, "it cannot be read: " + Reason(errno)};
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > MaxJournalBytes) {
            return {std::nullopt, "it is longer than any journal"};
        }
    }
    return ParseJournal(text);
}

/** What stands under a name, links not followed. */
struct Found {
    bool exists = false;
    int error = 0;  // the name could not be examined
    struct stat info {};

    bool regular() const { return exists && S_ISREG(info.st_mode); }
};

Found FindAt(int folderFd, const std::string& name) {
    Found found;
    if (::fstatat(folderFd, name.c_str(), &found.info, AT_SYMLINK_NOFOLLOW) == 0) {
        found.exists = true;
    } else if (errno != ENOENT) {
        found.error = errno;
    }
    return found;
}

/** The four names of one file of the killed run, as they stand now. */
struct FileState {
    Found staged;  // its new content, not moved yet
    Found pin;     // the second link of the new file
    Found backup;  // the file it replaced, kept aside
    Found target;  // its name in the folder
};

FileState Examine(int folderFd, int stagingFd, const JournalEntry& e) {
    return {FindAt(stagingFd, StagedEntryName(e.index)), FindAt(stagingFd, PinEntryName(e.index)),
            FindAt(stagingFd, BackupEntryName(e.index)), FindAt(folderFd, e.name)};
}

/** Whether the name holds the run's own new file, as the run left it. */
bool HoldsNewFile(const Journal& journal, const JournalEntry& e, const FileState& s) {
    return s.target.regular() && e.written.unchanged(s.target.info) &&
           (!journal.pinned || (s.pin.regular() && e.written.sameInode(s.pin.info)));
}

/**
 * Whether the name holds the run's new file changed since (or, where no second link kept its
 * inode, perhaps another file that was given it): kept, in doubt.
 */
bool HoldsChangedFile(const Journal& journal, const JournalEntry& e, const FileState& s) {
    return s.target.regular() && e.written.sameInode(s.target.info) && !HoldsNewFile(journal, e, s);
}

/** What is wrong with the staging folder's files for this entry, or nothing. */
std::string Mismatch(const Journal& journal, const JournalEntry& e, const FileState& s) {
    const auto examine = [](const Found& found, const std::string& name) -> std::string {
        if (found.error != 0) {
            return Quoted(name) + " cannot be examined: " + Reason(found.error);
        }
        if (found.exists && !S_ISREG(found.info.st_mode)) {
            return Quoted(name) +
                   (S_ISLNK(found.info.st_mode) ? " is a symbolic link" : " is not a regular file");
        }
        return {};
    };
    const std::string staged = StagedEntryName(e.index);
    const std::string pin = PinEntryName(e.index);
    const std::string backup = BackupEntryName(e.index);
    for (const auto& [found, name] :
         {std::pair{&s.staged, staged}, std::pair{&s.pin, pin}, std::pair{&s.backup, backup}}) {
        if (std::string problem = examine(*found, name); !problem.empty()) {
            return problem;
        }
    }
    if (s.target.error != 0) {
        return Quoted(e.name) + " cannot be examined: " + Reason(s.target.error);
    }
    if (s.staged.exists && !e.written.sameInode(s.staged.info)) {
        return Quoted(staged) + " is not the file the run wrote for " + Quoted(e.name);
    }
    if (s.pin.exists && (!journal.pinned || !e.written.sameInode(s.pin.info))) {
        return Quoted(pin) + " is not the second link the run made of " + Quoted(e.name);
    }
    if (journal.pinned && !journal.repairing && !s.pin.exists) {
        return "the second link of " + Quoted(e.name) + " (" + Quoted(pin) + ") is missing";
    }
    if (s.backup.exists && (!e.replaced || !e.replaced->sameInode(s.backup.info))) {
        return Quoted(backup) + " is not the file " + Quoted(e.name) + " held before the run";
    }
    if (!journal.repairing && e.replaced && !s.backup.exists && HoldsNewFile(journal, e, s)) {
        return Quoted(e.name) +
               " holds the run's new file, but the file it replaced is "
               "missing from the staging folder";
    }
    return {};
}

RepairStep Decide(const Journal& journal, const JournalEntry& e, const FileState& s) {
    if (HoldsNewFile(journal, e, s)) {
        return e.replaced ? RepairStep::PutBack : RepairStep::Remove;
    }
    if (HoldsChangedFile(journal, e, s)) {
        return RepairStep::KeepChanged;
    }
    if (!s.backup.exists) {
        return RepairStep::None;
    }
    if (!s.target.exists) {
        return RepairStep::PutBack;
    }
    // The earlier file still under its name: the backup is only a second link of it.
    if (s.target.regular() && e.replaced->sameInode(s.target.info)) {
        return RepairStep::None;
    }
    return RepairStep::KeepAside;
}

/** Carries out one decision, checking again that the names hold what it was made for. */
void Carry(int folderFd, int stagingFd, const Journal& journal, const JournalEntry& e,
           FinishedRun& run) {
    const FileState s = Examine(folderFd, stagingFd, e);
    const std::string backup = BackupEntryName(e.index);
    switch (e.repair) {
        case RepairStep::None:
            break;
        case RepairStep::PutBack:
            if (!s.backup.exists) {
                ++run.putBack;  // put back before a kill
            } else if ((!s.target.exists || HoldsNewFile(journal, e, s)) &&
                       ::renameat(stagingFd, backup.c_str(), folderFd, e.name.c_str()) == 0) {
                ++run.putBack;
            } else {
                ++run.keptAside;
            }
            break;
        case RepairStep::Remove:
            if (!s.target.exists ||
                (HoldsNewFile(journal, e, s) && ::unlinkat(folderFd, e.name.c_str(), 0) == 0)) {
                ++run.removed;
            }
            break;
        case RepairStep::KeepAside:
            ++run.keptAside;
            break;
        case RepairStep::KeepChanged:
            run.changed.push_back(e.name);
            if (s.backup.exists) {
                ++run.keptAside;
            }
            break;
    }
}

/** Removes the staging folder's copies that nobody needs any more; the journal stays. */
void RemoveCopies(int stagingFd, const Journal& journal) {
    for (const JournalEntry& e : journal.entries) {
        for (const std::string& name : {StagedEntryName(e.index), PinEntryName(e.index)}) {
            const Found found = FindAt(stagingFd, name);
            if (found.regular() && e.written.sameInode(found.info)) {
                ::unlinkat(stagingFd, name.c_str(), 0);
            }
        }
        // A backup goes only where the earlier file still has its name: a second link.
        const std::string backup = BackupEntryName(e.index);
        const Found kept = FindAt(stagingFd, backup);
        if (e.repair == RepairStep::None && kept.regular() && kept.info.st_nlink > 1) {
            ::unlinkat(stagingFd, backup.c_str(), 0);
        }
    }
}

FinishedRun Finish(int folderFd, int stagingFd, const std::string& staging) {
    FinishedRun run;
    run.staging = staging;
    JournalParse read = ReadJournal(stagingFd);
    if (!read.journal) {
        run.problem = std::move(read.problem);
        return run;
    }
    Journal& journal = *read.journal;
    std::vector<FileState> states;
    for (const JournalEntry& e : journal.entries) {
        states.push_back(Examine(folderFd, stagingFd, e));
        if (std::string problem = Mismatch(journal, e, states.back()); !problem.empty()) {
            run.problem = std::move(problem);
            return run;
        }
    }
    if (!journal.repairing) {
        bool anything = false;
        for (std::size_t i = 0; i < journal.entries.size(); ++i) {
            JournalEntry& e = journal.entries[i];
            e.repair = Decide(journal, e, states[i]);
            anything = anything || e.repair != RepairStep::None;
        }
        journal.repairing = true;
        // The decisions are written before the first step, so that the run which finishes
        // this one, should it be killed too, takes the same steps and tells of them.
        if (anything) {
            if (const int error = WriteJournalAt(stagingFd, journal); error != 0) {
                run.problem = "it could not be marked as being undone: " + Reason(error);
                return run;
            }
        } else {
            // Nothing had moved: the journal goes before the second links it asks for.
            ::unlinkat(stagingFd, JournalEntryName().c_str(), 0);
            ::fsync(stagingFd);
        }
    }
    // Backwards, as a failed commit undoes its moves.
    for (auto e = journal.entries.rbegin(); e != journal.entries.rend(); ++e) {
        Carry(folderFd, stagingFd, journal, *e, run);
    }
    ::fsync(folderFd);
    RemoveCopies(stagingFd, journal);
    ::fsync(stagingFd);
    return run;
}

/** A done run's staging folder: the journal's last name goes last, then the folder. */
void RemoveDoneStaging(int folderFd, int stagingFd, const std::string& name) {
    std::vector<std::string> entries;
    if (DIR* dir = ::fdopendir(::dup(stagingFd))) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view entryName = entry->d_name;
            if (entryName != "." && entryName != ".." && entryName != DoneEntryName()) {
                entries.emplace_back(entryName);
            }
        }
        ::closedir(dir);
    }
    for (const std::string& entry : entries) {
        ::unlinkat(stagingFd, entry.c_str(), 0);
    }
    ::fsync(stagingFd);
    ::unlinkat(stagingFd, DoneEntryName().c_str(), 0);
    ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
}

}  // namespace

int WriteJournal(const std::string& staging, const Journal& journal) {
    const Descriptor stagingFd(
        ::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!stagingFd.ok()) {
        return errno;
    }
    return WriteJournalAt(stagingFd.get(), journal);
}

std::vector<FinishedRun> FinishInterruptedRuns(const std::string& folder) {
    std::vector<FinishedRun> finished;
    const Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.ok()) {
        return finished;
    }
    std::vector<std::string> stagings;
    if (DIR* dir = ::fdopendir(::dup(folderFd.get()))) {
        while (const dirent* entry = ::readdir(dir)) {
            if (IsStagingFolderName(entry->d_name)) {
                stagings.emplace_back(entry->d_name);
            }
        }
        ::closedir(dir);
    }
    for (const std::string& name : stagings) {
        const Descriptor stagingFd(::openat(folderFd.get(), name.c_str(),
                                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (!stagingFd.ok() || ::fstat(stagingFd.get(), &info) != 0 || info.st_uid != ::geteuid()) {
            continue;
        }
        const bool journal = FindAt(stagingFd.get(), JournalEntryName()).exists;
        if (!journal && FindAt(stagingFd.get(), DoneEntryName()).exists) {
            RemoveDoneStaging(folderFd.get(), stagingFd.get(), name);
        } else if (journal) {
            FinishedRun run = Finish(folderFd.get(), stagingFd.get(), folder + "/" + name);
            if (run.problem.empty() && !run.worthTelling()) {
                ForgetFinishedRun(run);
            } else {
                finished.push_back(std::move(run));
            }
        }
    }
    return finished;
}

void ForgetFinishedRun(const FinishedRun& run) {
    if (!run.problem.empty()) {
        return;  // everything stays for the user to look at
    }
    const Descriptor stagingFd(
        ::open(run.staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!stagingFd.ok()) {
        return;
    }
    ::unlinkat(stagingFd.get(), JournalEntryName().c_str(), 0);
    ::unlinkat(stagingFd.get(), JournalDraftName().c_str(), 0);
    ::fsync(stagingFd.get());
    ::rmdir(run.staging.c_str());  // fails while it keeps earlier files: they stay
}

}  // namespace volnaris
