/*
 * Takes exclusive locks on a set of folders, or none of them. acquire opens the folders, sorts
 * them by device and inode, drops duplicates and then locks them one by one by polling; fds_ holds
 * the descriptors, and release closes them, which is also how a failed attempt is undone.
 */
#include "FolderLocks.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace volnaris {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

struct OpenFolder {
    dev_t device;
    ino_t inode;
    int fd;
};

}  // namespace

WriteResult FolderLocks::acquire(const std::vector<std::string>& folders,
                                 std::chrono::milliseconds wait,
                                 const std::function<bool()>& cancelled,
                                 const std::string& shownName) {
    // flock ties a lock to the opened descriptor, so locks kept from an earlier call would block
    // this one on the same folder.
    release();
    std::vector<OpenFolder> open;
    for (const std::string& folder : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0) {
            continue;  // the moves that follow report a folder that is gone
        }
        if (::fstat(fd, &info) != 0) {
            ::close(fd);
            continue;
        }
        open.push_back({info.st_dev, info.st_ino, fd});
    }
    // One order for every run, and each folder once however it was named.
    std::sort(open.begin(), open.end(), [](const OpenFolder& a, const OpenFolder& b) {
        return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    });
    for (std::size_t i = 0; i < open.size(); ++i) {
        // Sorting made duplicates neighbours. A second descriptor of one folder would wait for the
        // lock held through the first until time ran out.
        if (i > 0 && open[i].device == open[i - 1].device && open[i].inode == open[i - 1].inode) {
            ::close(open[i].fd);
        } else {
            fds_.push_back(open[i].fd);
        }
    }
    // One deadline covers all folders together, not one each.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (std::size_t i = 0; i < fds_.size();) {
        if (::flock(fds_[i], LOCK_EX | LOCK_NB) == 0) {
            ++i;
            continue;
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error != EWOULDBLOCK) {
            // No locks on this file system: go on without, as every run there must.
            ::close(fds_[i]);
            // The next descriptor slides into position i, so i stays.
            fds_.erase(fds_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Asked only after a lock was found taken; an empty function counts as not cancelled.
        if (cancelled && cancelled()) {
            release();
            return WriteResult::contentFailure(shownName, "the run was interrupted");
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            release();
            // The message shows whole seconds: a wait of 1500 ms reads as 1 s.
            return WriteResult::systemFailure(
                shownName, WriteStep::Lock, 0,
                "(waited " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) +
                    " s)");
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return {};
}

void FolderLocks::release() noexcept {
    for (const int fd : fds_) {
        ::close(fd);  // closing drops the lock
    }
    fds_.clear();
}

}  // namespace volnaris
