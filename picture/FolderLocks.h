#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "WriteResult.h"

namespace volnaris {

/**
 * Exclusive advisory locks (flock) on folders, so that two runs saving into the same folder
 * move their files in one after the other and never interleave. Where a file system has no
 * such locks, the folder is taken unlocked.
 */
class FolderLocks {
public:
    FolderLocks() = default;
    ~FolderLocks() { release(); }
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

    /**
     * Locks every folder, in one fixed order so that two runs cannot wait for each other. Waits
     * at most `wait` for a folder another run holds, and gives up early when `cancelled` says
     * so; a failure names `shownName` and holds no lock.
     */
    WriteResult acquire(const std::vector<std::string>& folders, std::chrono::milliseconds wait,
                        const std::function<bool()>& cancelled, const std::string& shownName);

    void release() noexcept;

private:
    std::vector<int> fds_;
};

}  // namespace volnaris
