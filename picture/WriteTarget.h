#pragma once

#include <map>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "WriteResult.h"

namespace volnaris {

/** Where a save really goes. */
struct WriteTarget {
    std::string name;                     ///< as the user gave it: what messages show
    std::string path;                     ///< the file itself, symbolic links followed
    std::optional<struct stat> existing;  ///< the file being replaced, if there is one
};

/**
 * Follows symbolic links from `name` to the file they lead to, which need not exist yet (a
 * dangling link creates its target), and checks before anything is written that a save there
 * can succeed: the folder exists and may be written, no folder or other non-file stands there,
 * and an existing file may be written. Root, who may write anything, is refused a file that
 * nobody may write (no write bit at all), as any other user would be.
 */
WriteResult ResolveTarget(const std::string& name, WriteTarget& target);

/** The outcome of the folder checks by folder, for many targets in few folders. */
using CheckedFolders = std::map<std::string, WriteResult>;

/** The same, checking each folder once for all the targets resolved with `folders`. */
WriteResult ResolveTarget(const std::string& name, WriteTarget& target, CheckedFolders& folders);

/**
 * Gives a new file the permission bits and, where this process may, the owner and group of the
 * file it is about to replace. `fd` is the new file, open.
 */
void TakeOverAttributes(int fd, const struct stat& replaced) noexcept;

}  // namespace volnaris
