/*
 * Writes files so that a target name shows either its old content or the complete new one. open()
 * creates a temporary file beside the resolved target, write() fills it, and commit() syncs,
 * closes and renames it over the target. A staged file takes the same path but is written under a
 * name the caller chose and stays there after commit(). A failed write or commit, or destruction
 * before commit(), removes the file, and the writer can then be opened again.
 */
#include "SafeFileWriter.h"

#include <cerrno>
#include <cstdio>  // rename
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FolderTools.h"
#include "TemporaryNames.h"
#include "WriteTarget.h"

namespace volnaris {

namespace {

// Like mkstemp, but with mode 0666 so the kernel applies the umask (and any default ACL)
// exactly as for a file made by fopen; mkstemp's 0600 would hide saved pictures from others.
// The name's length does not depend on the target's, so every name a folder allows works.
int CreateTemporary(const std::string& folder, std::string& name) {
    constexpr int kAttempts = 64;
    // Only a name collision is worth another token; any other error returns at once with errno
    // intact for the caller. O_EXCL makes the kernel refuse a name that is taken, so no existing
    // file is opened.
    for (int i = 0; i < kAttempts; ++i) {
        name = folder + "/" + TemporaryFileName(RandomToken());
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
    discard();
}

// Taking the descriptor and leaving -1 behind gives the file a single owner; otherwise both
// destructors would close it and unlink the temporary.
SafeFileWriter::SafeFileWriter(SafeFileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      staged_(other.staged_),
      name_(std::move(other.name_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)) {}

SafeFileWriter& SafeFileWriter::operator=(SafeFileWriter&& other) noexcept {
    if (this != &other) {
        // A file this writer had not committed is given up before the other's is taken over.
        // Without the self-assignment check this would delete the very file being moved.
        discard();
        fd_ = std::exchange(other.fd_, -1);
        staged_ = other.staged_;
        name_ = std::move(other.name_);
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
    }
    return *this;
}

WriteResult SafeFileWriter::open(const std::string& path) {
    if (isOpen()) {
        return WriteResult::contentFailure(path, "\"" + name_ + "\" is still being written");
    }
    // Catch what would stop the rename at the end before writing anything.
    WriteTarget target;
    if (WriteResult resolved = ResolveTarget(path, target); !resolved.ok) {
        return resolved;
    }
    // rename() cannot cross file systems, so the temporary goes into the folder of the resolved
    // target.
    const std::string folder = FolderOf(target.path);
    RemoveStaleLeftovers(folder);
    std::string temporary;
    const int fd = CreateTemporary(folder, temporary);
    if (fd < 0) {
        return WriteResult::systemFailure(path, WriteStep::CreateFile, errno);
    }
    // Members change only once the file exists, so a failed open leaves the writer closed. `name_`
    // keeps the path as the caller gave it for messages, while `target_` is the resolved one used
    // by the rename.
    fd_ = fd;
    staged_ = false;
    name_ = path;
    target_ = target.path;
    temporary_ = std::move(temporary);
    return {};
}

WriteResult SafeFileWriter::openStaged(const std::string& stagedPath,
                                       const std::string& shownName) {
    if (isOpen()) {
        return WriteResult::contentFailure(shownName, "\"" + name_ + "\" is still being written");
    }
    // The name is fixed by the caller, so one already in use is an error here and not a reason to
    // try another.
    const int fd = ::open(stagedPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return WriteResult::systemFailure(shownName, WriteStep::CreateFile, errno);
    }
    fd_ = fd;
    staged_ = true;
    name_ = shownName;
    target_.clear();
    temporary_ = stagedPath;
    return {};
}

// May be called repeatedly, each call continuing after the last. The system may accept only part
// of a request: if 65536 of 100000 bytes are taken, the next round offers the other 34464. An
// error discards the file, so later calls report it as not open.
WriteResult SafeFileWriter::write(std::span<const std::uint8_t> bytes) {
    if (!isOpen()) {
        return WriteResult::contentFailure({}, "the file is not open for writing");
    }
    const std::uint8_t* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(WriteStep::Write, errno);
        }
        if (written == 0) {
            // A zero-byte write with data pending would loop forever; treat it as a full disk.
            return fail(WriteStep::Write, ENOSPC);
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

WriteResult SafeFileWriter::commit() {
    if (!isOpen()) {
        return WriteResult::contentFailure({}, "the file is not open for writing");
    }
    // The content must reach the disk before the rename; otherwise a crash could leave the target
    // name on an incomplete file.
    if (::fsync(fd_) != 0) {
        return fail(WriteStep::Flush, errno);
    }
    if (!staged_) {
        struct stat replaced {};
        // Done on the open descriptor before the rename, so the new file already has its
        // attributes when it appears under the target name. A new target has none to take over.
        if (::stat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
            TakeOverAttributes(fd_, replaced);
        }
    }
    // Delayed write errors (e.g. on network file systems) surface only here.
    const std::string name = std::exchange(name_, {});
    // The names move to locals so that the writer is left closed and empty on every return below,
    // while the clean-up and the rename can still use them.
    const std::string target = std::exchange(target_, {});
    const std::string temporary = std::exchange(temporary_, {});
    // The descriptor is given up even if close fails, as closing it again could hit an unrelated
    // file that was given the same number.
    if (::close(std::exchange(fd_, -1)) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteResult::systemFailure(name, WriteStep::Close, error);
    }
    if (staged_) {
        return {};
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // Saved at once because unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteResult::systemFailure(name, WriteStep::Replace, error);
    }
    // The rename is a change to the folder, which syncing the file did not cover.
    SyncFolder(FolderOf(target));
    return {};
}

void SafeFileWriter::discard() noexcept {
    if (!isOpen()) {
        return;
    }
    ::close(std::exchange(fd_, -1));
    ::unlink(temporary_.c_str());
    temporary_.clear();
    target_.clear();
    name_.clear();
}

WriteResult SafeFileWriter::fail(WriteStep step, int error) {
    // Built before discard(), which clears `name_`. The error arrives as a value, so the close and
    // unlink in discard() cannot alter it.
    WriteResult result = WriteResult::systemFailure(name_, step, error);
    discard();
    return result;
}

// Early returns need no clean-up here, because a failed step has already removed the temporary or
// the writer's destructor does.
WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    SafeFileWriter writer;
    if (WriteResult opened = writer.open(path); !opened.ok) {
        return opened;
    }
    if (WriteResult written = writer.write(bytes); !written.ok) {
        return written;
    }
    return writer.commit();
}

// On success the file remains at `stagedPath` for the caller to move, and errors speak of
// `shownName` instead.
WriteResult WriteStagedFile(const std::string& stagedPath, const std::string& shownName,
                            std::span<const std::uint8_t> bytes) {
    SafeFileWriter writer;
    if (WriteResult opened = writer.openStaged(stagedPath, shownName); !opened.ok) {
        return opened;
    }
    if (WriteResult written = writer.write(bytes); !written.ok) {
        return written;
    }
    return writer.commit();
}

}  // namespace volnaris
