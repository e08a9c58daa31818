/*
 * Builds and recognises the names of a save's temporary files and staging folders, and sweeps a
 * folder for old ones. The builders and the recognisers share one prefix, token length and suffix,
 * so a leftover is known by the form of its name alone. RemoveStaleLeftovers() lists the folder,
 * filters by name, type, owner and age, asks HoldsOnlyCopy() about staging folders, and deletes
 * after the listing is closed. It reports nothing to its caller, whatever fails.
 */
#include "TemporaryNames.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace volnaris {

namespace {

// Leftovers already on disk are matched against these constants, so a changed prefix, suffix or
// token length leaves older ones unrecognised.
constexpr std::string_view kPrefix = ".volnaris-";
constexpr std::string_view kFileSuffix = ".tmp";
constexpr std::string_view kBackupPrefix = "old-";
constexpr std::size_t kTokenLength = 12;
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Checks just the characters of the token; both callers compare the whole size first, so nothing
// can trail behind it.
bool IsTokenAt(std::string_view name, std::size_t at) {
    if (name.size() < at + kTokenLength) {
        return false;
    }
    for (std::size_t i = at; i < at + kTokenLength; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

/**
 * Whether a staging folder still holds a replaced file that exists nowhere else, or a journal
 * a later run needs. A done run's copies are nobody's.
 */
bool HoldsOnlyCopy(int folderFd, const std::string& name) {
    // O_NOFOLLOW makes the open fail on a link standing under this name, and the folder is then
    // kept.
    const int fd =
        ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return true;  // cannot look inside: leave it
    }
    // Once this succeeds the stream owns fd and closedir() closes it; on failure fd must be closed
    // by hand.
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return true;
    }
    bool journal = false;
    bool done = false;
    bool onlyCopy = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        struct stat info {};
        journal = journal || entryName == JournalEntryName();
        done = done || entryName == DoneEntryName();
        // A link count of 1 means this backup has no other name, so deleting it would lose the
        // replaced file.
        if (entryName.starts_with(kBackupPrefix) &&
            ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            info.st_nlink == 1) {
            onlyCopy = true;
        }
    }
    ::closedir(dir);
    // A journal keeps the folder even beside a done entry. An old-0 with a single link keeps it
    // only while there is no done entry.
    return journal || (onlyCopy && !done);
}

}  // namespace

std::string RandomToken() {
    std::uint8_t noise[kTokenLength] = {};
    if (getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise)) {
        // Only uniqueness depends on this, and exclusive creation makes a clash cost a retry.
        std::uint64_t mixed = static_cast<std::uint64_t>(
                                  std::chrono::steady_clock::now().time_since_epoch().count()) ^
                              (static_cast<std::uint64_t>(getpid()) << 32);
        for (std::uint8_t& byte : noise) {
            mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
            // The low bits of such a multiply-and-add sequence repeat quickly (the lowest just
            // alternates), so the top byte is used.
            byte = static_cast<std::uint8_t>(mixed >> 56);
        }
    }
    std::string token(kTokenLength, '\0');
    for (std::size_t i = 0; i < kTokenLength; ++i) {
        // sizeof counts the literal's closing zero, so the divisor is 62: a byte of 200 gives
        // index 14, the letter o.
        token[i] = kAlphabet[noise[i] % (sizeof kAlphabet - 1)];
    }
    return token;
}

std::string TemporaryFileName(std::string_view token) {
    std::string name(kPrefix);
    name += token;
    name += kFileSuffix;
    return name;
}

std::string StagingFolderName(std::string_view token) {
    std::string name(kPrefix);
    name += token;
    return name;
}

// The exact size, 10 + 12 + 4 = 26 characters, keeps this form apart from a staging folder's 22,
// so no name matches both.
bool IsTemporaryFileName(std::string_view name) {
    return name.size() == kPrefix.size() + kTokenLength + kFileSuffix.size() &&
           name.starts_with(kPrefix) && IsTokenAt(name, kPrefix.size()) &&
           name.ends_with(kFileSuffix);
}

bool IsStagingFolderName(std::string_view name) {
    return name.size() == kPrefix.size() + kTokenLength && name.starts_with(kPrefix) &&
           IsTokenAt(name, kPrefix.size());
}

std::string StagedEntryName(std::size_t index) {
    return "new-" + std::to_string(index);
}

std::string BackupEntryName(std::size_t index) {
    return std::string(kBackupPrefix) + std::to_string(index);
}

std::string PinEntryName(std::size_t index) {
    return "own-" + std::to_string(index);
}

std::string JournalEntryName() {
    return "journal";
}

std::string JournalDraftName() {
    return "journal.new";
}

std::string DoneEntryName() {
    return "done";
}

void RemoveStaleLeftovers(const std::string& folder, std::chrono::seconds age) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        return;
    }
    DIR* dir = ::fdopendir(folderFd);
    if (dir == nullptr) {
        ::close(folderFd);
        return;
    }
    const auto now = std::chrono::system_clock::now();
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const bool file = IsTemporaryFileName(name);
        const bool staging = IsStagingFolderName(name);
        if (!file && !staging) {
            continue;
        }
        struct stat info {};
        // Links are judged as links, so they pass neither type test, and entries of other users
        // stay.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            info.st_uid != ::geteuid() || (file && !S_ISREG(info.st_mode)) ||
            (staging && !S_ISDIR(info.st_mode))) {
            continue;
        }
        const auto changed = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(info.st_mtim.tv_sec) +
                std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
        // A time in the future gives a negative difference, which is below a positive age, so that
        // entry stays too.
        if (now - changed < age) {
            continue;
        }
        if (staging && HoldsOnlyCopy(::dirfd(dir), entry->d_name)) {
            continue;
        }
        // Copies the name, since the next readdir() may overwrite the entry. Deleting waits until
        // the listing is done, so that it cannot disturb it.
        stale.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : stale) {
        std::error_code ignored;
        // With the error code, a filesystem error does not throw, and the loop goes on to the next
        // name.
        std::filesystem::remove_all(std::filesystem::path(folder) / name, ignored);
    }
}

}  // namespace volnaris
