#include "SafeFileWriter.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>  // rename
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace volnaris {

namespace {

std::string reason(int error) {
    return std::generic_category().message(error);
}

std::string describe(const std::string& path, const char* step, int error) {
    return "Cannot save \"" + path + "\": " + step + ": " + reason(error);
}

std::string randomSuffix(int attempt) {
    static constexpr char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uint8_t noise[6] = {};
    if (getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise)) {
        // Only uniqueness depends on this, and O_EXCL makes a clash merely cost a retry.
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        const std::uint64_t mixed =
            (static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(getpid()) << 20) ^
             static_cast<std::uint64_t>(attempt)) *
            0x9E3779B97F4A7C15ULL;
        for (std::size_t i = 0; i < sizeof noise; ++i) {
            noise[i] = static_cast<std::uint8_t>(mixed >> (8 * i + 16));
        }
    }
    std::string suffix(sizeof noise, '\0');
    for (std::size_t i = 0; i < sizeof noise; ++i) {
        suffix[i] = kAlphabet[noise[i] % (sizeof kAlphabet - 1)];
    }
    return suffix;
}

// Like mkstemp, but with mode 0666 so the kernel applies the umask (and any default ACL)
// exactly as for a file made by fopen; mkstemp's 0600 would hide saved pictures from others.
int createExclusive(const std::string& target, std::string& name) {
    constexpr int kAttempts = 64;
    for (int i = 0; i < kAttempts; ++i) {
        name = target + "." + randomSuffix(i);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Makes the rename itself durable; the new file is already in place, so failure is not fatal.
void syncFolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
    discard();
}

SafeFileWriter::SafeFileWriter(SafeFileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)) {}

SafeFileWriter& SafeFileWriter::operator=(SafeFileWriter&& other) noexcept {
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
    }
    return *this;
}

WriteResult SafeFileWriter::open(const std::string& path) {
    if (isOpen()) {
        return WriteResult::failure("Cannot save \"" + path + "\": \"" + target_ +
                                    "\" is still being written");
    }
    if (path.empty()) {
        return WriteResult::failure("Cannot save: no file name given");
    }
    // Catch this before writing anything: the rename at the end would fail anyway.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return WriteResult::failure("Cannot save \"" + path + "\": " + reason(EISDIR));
    }
    std::string temporary;
    const int fd = createExclusive(path, temporary);
    if (fd < 0) {
        return WriteResult::failure(describe(path, "cannot create a file in its folder", errno));
    }
    fd_ = fd;
    target_ = path;
    temporary_ = std::move(temporary);
    return {};
}

WriteResult SafeFileWriter::write(std::span<const std::uint8_t> bytes) {
    if (!isOpen()) {
        return WriteResult::failure("Cannot save: the file is not open for writing");
    }
    const std::uint8_t* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("writing failed", errno);
        }
        if (written == 0) {
            // A zero-byte write with data pending would loop forever; treat it as a full disk.
            return fail("writing failed", ENOSPC);
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

WriteResult SafeFileWriter::commit() {
    if (!isOpen()) {
        return WriteResult::failure("Cannot save: the file is not open for writing");
    }
    if (::fsync(fd_) != 0) {
        return fail("flushing to disk failed", errno);
    }
    // Delayed write errors (e.g. on network file systems) surface only here.
    const std::string target = std::exchange(target_, {});
    const std::string temporary = std::exchange(temporary_, {});
    if (::close(std::exchange(fd_, -1)) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteResult::failure(describe(target, "closing failed", error));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteResult::failure(describe(target, "replacing the file failed", error));
    }
    syncFolderOf(target);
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
}

WriteResult SafeFileWriter::fail(const char* step, int error) {
    WriteResult result = WriteResult::failure(describe(target_, step, error));
    discard();
    return result;
}

WriteResult writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    SafeFileWriter writer;
    if (WriteResult opened = writer.open(path); !opened.ok) {
        return opened;
    }
    if (WriteResult written = writer.write(bytes); !written.ok) {
        return written;
    }
    return writer.commit();
}

}  // namespace volnaris
