#include "SafeFileWriter.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>  // rename
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FolderTools.h"

namespace volnaris {

namespace {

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
        return WriteResult::contentFailure(path, "\"" + target_ + "\" is still being written");
    }
    if (path.empty()) {
        return WriteResult::contentFailure({}, "no file name given");
    }
    // Catch this before writing anything: the rename at the end would fail anyway.
    if (IsFolder(path)) {
        return WriteResult::systemFailure(path, WriteStep::Name, EISDIR);
    }
    std::string temporary;
    const int fd = createExclusive(path, temporary);
    if (fd < 0) {
        return WriteResult::systemFailure(path, WriteStep::CreateFile, errno);
    }
    fd_ = fd;
    target_ = path;
    temporary_ = std::move(temporary);
    return {};
}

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
    if (::fsync(fd_) != 0) {
        return fail(WriteStep::Flush, errno);
    }
    // Delayed write errors (e.g. on network file systems) surface only here.
    const std::string target = std::exchange(target_, {});
    const std::string temporary = std::exchange(temporary_, {});
    if (::close(std::exchange(fd_, -1)) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteResult::systemFailure(target, WriteStep::Close, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteResult::systemFailure(target, WriteStep::Replace, error);
    }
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
}

WriteResult SafeFileWriter::fail(WriteStep step, int error) {
    WriteResult result = WriteResult::systemFailure(target_, step, error);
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
