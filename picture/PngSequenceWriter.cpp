/*
 * Writes numbered frames as PNG files into a hidden folder and gives them their own names once all
 * are there. open() makes the folder, add() saves one frame in it, and commit() checks the count
 * and renames the files in order. staging_ doubles as the sign of being open: empty before open()
 * and after any removal, it makes add() and commit() refuse.
 */
#include "PngSequenceWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "FolderTools.h"
#include "PngWriter.h"

namespace volnaris {

PngSequenceWriter::PngSequenceWriter(std::string label, std::vector<std::string> names)
    : label_(std::move(label)), names_(std::move(names)) {}

PngSequenceWriter::~PngSequenceWriter() {
    removeStaging();
}

void PngSequenceWriter::removeStaging() noexcept {
    if (!staging_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(staging_, ignored);
        staging_.clear();
    }
}

std::string PngSequenceWriter::stagedName(int index) const {
    // Just the base name is kept, so the base names in the list must differ.
    return staging_ + "/" + BaseNameOf(names_[static_cast<std::size_t>(index)]);
}

WriteResult PngSequenceWriter::checkTargets() const {
    for (const std::string& target : names_) {
        if (IsFolder(target)) {
            return WriteResult::systemFailure(target, WriteStep::Name, EISDIR);
        }
    }
    return {};
}

WriteResult PngSequenceWriter::open() {
    if (names_.empty()) {
        return WriteResult::contentFailure(label_, "no frames to write");
    }
    if (WriteResult checked = checkTargets(); !checked.ok) {
        return checked;
    }
    // mkdtemp() writes the final name over the six X in place. staging_ takes it only on success,
    // so a failed open() leaves nothing to remove.
    std::string name = FolderOf(names_.front()) + "/.volnaris-frames-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
        return WriteResult::systemFailure(label_, WriteStep::CreateFolder, errno);
    }
    staging_ = std::move(name);
    return {};
}

WriteResult PngSequenceWriter::add(int index, const GrayView& frame) {
    if (staging_.empty() || index < 0 || index >= count()) {
        return WriteResult::contentFailure(label_, "not open");
    }
    const WriteResult saved = savePng(stagedName(index), frame);
    if (!saved.ok) {
        // One failed frame ends the sequence: later calls to add() find staging_ empty and are
        // refused.
        removeStaging();
        // Name the file the user asked for, not the hidden one.
        return saved.about(names_[static_cast<std::size_t>(index)]);
    }
    ++added_;
    return {};
}

WriteResult PngSequenceWriter::commit() {
    if (staging_.empty() || added_ != count()) {
        return WriteResult::contentFailure(
            label_,
            std::to_string(added_) + " of " + std::to_string(count()) + " frames were written");
    }
    // A folder may have appeared under a target's name during the run; moving nothing is
    // better than moving some.
    if (WriteResult checked = checkTargets(); !checked.ok) {
        removeStaging();
        return checked;
    }
    for (int i = 0; i < count(); ++i) {
        const std::string& target = names_[static_cast<std::size_t>(i)];
        if (std::rename(stagedName(i).c_str(), target.c_str()) != 0) {
            // Saved first, since removing the folder may overwrite errno. Frames before this one
            // already have their final names, and the detail counts them: a failure at i = 3 of 10
            // says "after 3 of 10 frames".
            const int error = errno;
            removeStaging();
            return WriteResult::systemFailure(
                target, WriteStep::MoveIntoPlace, error,
                "after " + std::to_string(i) + " of " + std::to_string(count()) + " frames");
        }
    }
    SyncFolder(FolderOf(names_.front()));
    removeStaging();
    return {};
}

}  // namespace volnaris
