#include "RunJournal.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

constexpr std::string_view kHeader = "volnaris-journal 1\n";

/** Each entry on a line: index, 0 or 1, inode, the name's length in bytes, ':', the name. */
std::string JournalText(const std::vector<JournalEntry>& entries) {
    std::string text(kHeader);
    for (const JournalEntry& e : entries) {
        text += std::to_string(e.index) + ' ' + (e.replaces ? '1' : '0') + ' ' +
                std::to_string(e.staged) + ' ' + std::to_string(e.name.size()) + ':' + e.name +
                '\n';
    }
    return text;
}

/** The entries of a journal, or false when it is not one this program wrote whole. */
bool ReadJournal(const std::string& path, std::vector<JournalEntry>& entries) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    if (!in || !text.starts_with(kHeader)) {
        return false;
    }
    std::size_t at = kHeader.size();
    while (at < text.size()) {
        JournalEntry e;
        unsigned long long index = 0;
        int replaces = 0;
        unsigned long long inode = 0;
        std::size_t length = 0;
        int used = 0;
        if (std::sscanf(text.c_str() + at, "%llu %d %llu %zu:%n", &index, &replaces, &inode,
                        &length, &used) != 4 ||
            used <= 0 || (replaces != 0 && replaces != 1)) {
            return false;
        }
        at += static_cast<std::size_t>(used);
        if (length == 0 || length > text.size() - at || at + length >= text.size() ||
            text[at + length] != '\n') {
            return false;
        }
        e.index = static_cast<std::size_t>(index);
        e.replaces = replaces == 1;
        e.staged = static_cast<ino_t>(inode);
        e.name = text.substr(at, length);
        if (e.name.find('/') != std::string::npos || e.name == "." || e.name == "..") {
            return false;
        }
        entries.push_back(std::move(e));
        at += length + 1;
    }
    return true;
}

/** The inode at `path`, not following a link; 0 when nothing is there. */
ino_t InodeAt(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

FinishedRun Finish(const std::string& folder, const std::string& staging,
                   const std::vector<JournalEntry>& entries) {
    FinishedRun run;
    run.staging = staging;
    // Backwards, as a failed commit undoes its moves.
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        const std::string target = folder + "/" + e->name;
        const std::string backup = staging + "/" + BackupEntryName(e->index);
        const bool moved = InodeAt(staging + "/" + StagedEntryName(e->index)) == 0;
        const ino_t now = InodeAt(target);
        const ino_t kept = InodeAt(backup);
        if (kept != 0) {
            // The earlier file goes back unless the name holds something neither run wrote.
            if (now == 0 || now == kept || now == e->staged) {
                if (now != kept && ::rename(backup.c_str(), target.c_str()) == 0) {
                    ++run.putBack;
                } else if (now != kept) {
                    ++run.keptAside;
                }
            } else {
                ++run.keptAside;
            }
        } else if (!e->replaces && moved && now != 0 && now == e->staged) {
            if (::unlink(target.c_str()) == 0) {
                ++run.removed;
            }
        }
    }
    SyncFolder(folder);
    ::unlink((staging + "/" + JournalEntryName()).c_str());
    if (run.keptAside == 0) {
        std::error_code ignored;
        std::filesystem::remove_all(staging, ignored);
    }
    return run;
}

}  // namespace

int WriteJournal(const std::string& staging, const std::vector<JournalEntry>& entries) {
    const std::string path = staging + "/" + JournalEntryName();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    const std::string text = JournalText(entries);
    std::size_t done = 0;
    int error = 0;
    while (done < text.size() && error == 0) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno != EINTR) {
            error = errno;
        } else if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        }
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(path.c_str());
        return error;
    }
    SyncFolder(staging);
    return 0;
}

std::vector<FinishedRun> FinishInterruptedRuns(const std::string& folder) {
    std::vector<std::string> stagings;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            struct stat info {};
            if (IsStagingFolderName(entry->d_name) &&
                ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()) {
                stagings.push_back(folder + "/" + entry->d_name);
            }
        }
        ::closedir(dir);
    }
    std::vector<FinishedRun> finished;
    for (const std::string& staging : stagings) {
        std::vector<JournalEntry> entries;
        const std::string journal = staging + "/" + JournalEntryName();
        if (InodeAt(journal) == 0) {
            continue;
        }
        if (ReadJournal(journal, entries)) {
            finished.push_back(Finish(folder, staging, entries));
        } else {
            // Cut short while it was written: nothing had moved yet, the staging folder is an
            // ordinary leftover.
            ::unlink(journal.c_str());
        }
    }
    return finished;
}

}  // namespace volnaris
