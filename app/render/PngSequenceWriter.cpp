/*
 * Saves a numbered run of PNG frames through a temporary folder. The calls go open, then add for
 * each frame, then commit, which renames the files to their final names. A non-empty staging_
 * means the writer is open; a failed add, and a commit that gets as far as checking the targets,
 * empties it, so later calls are refused.
 */
#include "PngSequenceWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace volnaris {

namespace {

std::string cannotSave(const std::string& path, const std::string& step, int error) {
    return "Cannot save \"" + path + "\": " + step + ": " + std::generic_category().message(error);
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the renames durable; they have happened already, so a failure here is not reported.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

PngSequenceWriter::PngSequenceWriter(FrameNamePattern pattern, int count)
    : pattern_(std::move(pattern)), count_(count) {}

PngSequenceWriter::~PngSequenceWriter() {
    removeStaging();
}

// Clearing the path makes a second call do nothing, so the destructor can call this whatever
// happened before. The error_code overload reports a failed removal there instead of throwing,
// which this noexcept function could not let out.
void PngSequenceWriter::removeStaging() noexcept {
    if (!staging_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(staging_, ignored);
        staging_.clear();
    }
}

std::string PngSequenceWriter::stagedName(int index) const {
    return staging_ + "/" + baseName(pattern_.nameFor(index));
}

WriteResult PngSequenceWriter::checkTargets() const {
    for (int i = 0; i < count_; ++i) {
        const std::string target = pattern_.nameFor(i);
        struct stat info {};
        // A target that does not exist yet makes stat fail and passes, and an ordinary file passes
        // too, since a rename can replace it.
        if (::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            return WriteResult::failure("Cannot save \"" + target +
                                        "\": " + std::generic_category().message(EISDIR));
        }
    }
    return {};
}

WriteResult PngSequenceWriter::open() {
    if (WriteResult checked = checkTargets(); !checked.ok) {
        return checked;
    }
    // The folder lies beside the targets because rename cannot move a file to another file system.
    // mkdtemp replaces the X's in this string itself, so afterwards name holds the real path.
    std::string name = pattern_.folder() + "/.volnaris-frames-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
        return WriteResult::failure(
            cannotSave(pattern_.text(), "cannot create a folder for the frames", errno));
    }
    // Set only once the folder exists, so removeStaging never acts on a path that was not created
    // here.
    staging_ = std::move(name);
    return {};
}

WriteResult PngSequenceWriter::add(int index, const GrayView& frame) {
    if (staging_.empty()) {
        return WriteResult::failure("Cannot save \"" + pattern_.text() + "\": not open");
    }
    WriteResult saved = savePng(stagedName(index), frame);
    if (!saved.ok) {
        // Name the file the user asked for, not the hidden one.
        const std::string target = pattern_.nameFor(index);
        const std::string prefix = "Cannot save \"" + stagedName(index) + "\"";
        // The text is swapped only when the message starts with the staged name; the reason that
        // follows is kept, and any other message passes unchanged.
        if (saved.error.rfind(prefix, 0) == 0) {
            saved.error = "Cannot save \"" + target + "\"" + saved.error.substr(prefix.size());
        }
        // One failed frame gives up the whole sequence, including the frames saved before it.
        removeStaging();
        return saved;
    }
    ++added_;
    return {};
}

WriteResult PngSequenceWriter::commit() {
    // With 9 of 10 frames added this refuses before any file is moved.
    if (staging_.empty() || added_ != count_) {
        return WriteResult::failure("Cannot save \"" + pattern_.text() +
                                    "\": " + std::to_string(added_) + " of " +
                                    std::to_string(count_) + " frames were written");
    }
    // A folder may have appeared under a target's name during the run; moving nothing is
    // better than moving some.
    if (WriteResult checked = checkTargets(); !checked.ok) {
        removeStaging();
        return checked;
    }
    for (int i = 0; i < count_; ++i) {
        const std::string target = pattern_.nameFor(i);
        if (std::rename(stagedName(i).c_str(), target.c_str()) != 0) {
            // errno is copied first because removing the folder makes system calls that can
            // overwrite it.
            const int error = errno;
            removeStaging();
            return WriteResult::failure(cannotSave(target,
                                                   "moving it into place failed after " +
                                                       std::to_string(i) + " of " +
                                                       std::to_string(count_) + " frames",
                                                   error));
        }
    }
    // The renames changed this folder's entries, so it is the folder that has to be synced.
    syncFolder(pattern_.folder());
    removeStaging();
    return {};
}

}  // namespace volnaris
