#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "WriteResult.h"

namespace volnaris {

/**
 * Writes a file so that the target is either fully replaced or left as it was.
 *
 * Bytes go to a fresh temporary file beside the target; commit() flushes it to disk and
 * renames it over the target. If the writer is destroyed or any step fails before that,
 * the temporary file is removed and the target is untouched.
 *
 * A symbolic link is written through: the link stays and the file it leads to is replaced,
 * in that file's folder. The new file keeps the permission bits, and where the process may,
 * the owner and group of the file it replaces. A file the user may not write is refused.
 * Opening also removes what killed saves left in that folder more than a day ago.
 */
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    /** Discards the temporary file unless commit() succeeded. */
    ~SafeFileWriter();

    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;
    SafeFileWriter(SafeFileWriter&& other) noexcept;
    SafeFileWriter& operator=(SafeFileWriter&& other) noexcept;

    /** Creates the temporary file for `path`; fails if a write is already in progress. */
    WriteResult open(const std::string& path);

    /**
     * Creates exactly `stagedPath` for a file that someone else moves into place (OutputSet);
     * commit() then only completes it there. Messages name `shownName`.
     */
    WriteResult openStaged(const std::string& stagedPath, const std::string& shownName);

    /** Appends bytes to the temporary file; on failure the write is abandoned. */
    WriteResult write(std::span<const std::uint8_t> bytes);

    /**
     * Flushes to disk and puts the file in place of the target (a staged file stays where it
     * was created); on failure discards it.
     */
    WriteResult commit();

    /** Abandons the write: removes the temporary file, leaves the target alone. */
    void discard() noexcept;

    /** True between a successful open() and commit()/discard(). */
    bool isOpen() const { return fd_ >= 0; }

private:
    WriteResult fail(WriteStep step, int error);

    int fd_ = -1;
    bool staged_ = false;
    std::string name_;    // as the user gave it
    std::string target_;  // the file to replace, links followed
    std::string temporary_;
};

/** Replaces the file at `path` with `bytes` in one step, as SafeFileWriter does. */
WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

/** Writes `bytes` as the new file `stagedPath` for an OutputSet; messages name `shownName`. */
WriteResult WriteStagedFile(const std::string& stagedPath, const std::string& shownName,
                            std::span<const std::uint8_t> bytes);

}  // namespace volnaris
