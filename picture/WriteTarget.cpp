#include "WriteTarget.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

#include "FolderTools.h"

namespace volnaris {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path

/** The same test a plain open for writing makes, also for root (see ResolveTarget). */
int WriteAccessError(const std::string& path, const struct stat& info) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno;
    }
    if (::geteuid() == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return EACCES;
    }
    return 0;
}

/** Whether new files can be made in `folder`; a failure names no file. */
WriteResult CheckFolder(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return WriteResult::systemFailure({}, WriteStep::CreateFile, errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return WriteResult::systemFailure({}, WriteStep::CreateFile, ENOTDIR);
    }
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return WriteResult::systemFailure({}, WriteStep::CreateFile, errno);
    }
    return {};
}

}  // namespace

WriteResult ResolveTarget(const std::string& name, WriteTarget& target) {
    CheckedFolders folders;
    return ResolveTarget(name, target, folders);
}

WriteResult ResolveTarget(const std::string& name, WriteTarget& target, CheckedFolders& folders) {
    target = {name, name, std::nullopt};
    if (name.empty()) {
        return WriteResult::contentFailure({}, "no file name given");
    }
    std::string path = name;
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                return WriteResult::systemFailure(name, WriteStep::Name, errno);
            }
            break;  // a new file, or the target of a dangling link
        }
        if (!S_ISLNK(info.st_mode)) {
            if (S_ISDIR(info.st_mode)) {
                return WriteResult::systemFailure(name, WriteStep::Name, EISDIR);
            }
            if (!S_ISREG(info.st_mode)) {
                // A device or a pipe cannot be replaced by a file, and must not be.
                return WriteResult::contentFailure(
                    name, "it is not a regular file (a device, a pipe or a socket)");
            }
            if (const int error = WriteAccessError(path, info); error != 0) {
                return WriteResult::systemFailure(name, WriteStep::Name, error);
            }
            target.existing = info;
            break;
        }
        if (hops == kMaxLinks) {
            return WriteResult::systemFailure(name, WriteStep::Name, ELOOP);
        }
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX),
                         '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) {
            return WriteResult::systemFailure(name, WriteStep::Name, errno);
        }
        link.resize(static_cast<std::size_t>(length));
        if (link.empty()) {
            return WriteResult::systemFailure(name, WriteStep::Name, ENOENT);
        }
        path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    target.path = path;
    const std::string folder = FolderOf(path);
    auto checked = folders.find(folder);
    if (checked == folders.end()) {
        checked = folders.emplace(folder, CheckFolder(folder)).first;
    }
    return checked->second.ok ? WriteResult{} : checked->second.about(name);
}

void TakeOverAttributes(int fd, const struct stat& replaced) noexcept {
    struct stat own {};
    if (::fstat(fd, &own) != 0) {
        return;
    }
    // The owner first: a change of owner clears set-id bits, which the mode then restores.
    if (own.st_uid != replaced.st_uid || own.st_gid != replaced.st_gid) {
        if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
            // Not allowed to give the file away; the group may still be ours to set.
            [[maybe_unused]] const int ignored =
                ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
        }
    }
    ::fchmod(fd, replaced.st_mode & 07777);
}

}  // namespace volnaris
