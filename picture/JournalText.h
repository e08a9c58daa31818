#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace volnaris {

/**
 * What tells a file from every other and from itself changed: its device and inode, its size
 * and the time its content last changed, to the nanosecond. A move and a new link keep them.
 */
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    static FileIdentity of(const struct stat& info);
    bool sameInode(const struct stat& info) const;
    /** The same inode, neither written nor cut since. */
    bool unchanged(const struct stat& info) const;
    bool operator==(const FileIdentity&) const = default;
};

/** What the run that undoes a killed one decided to do with one of its files. */
enum class RepairStep : char {
    None = '-',         ///< nothing had moved, or the earlier file is still under its name
    PutBack = 'P',      ///< the earlier file goes back under its name
    Remove = 'R',       ///< the new file, which replaced nothing, is removed
    KeepAside = 'K',    ///< the name holds a file neither run wrote; the earlier one stays aside
    KeepChanged = 'C',  ///< the new file was changed since the kill: it stays, and so does the
                        ///< earlier one, aside
};

struct JournalEntry {
    std::size_t index = 0;                 ///< the file's number in the set
    std::string name;                      ///< its name in the target folder
    FileIdentity written;                  ///< the new file, staged
    std::optional<FileIdentity> replaced;  ///< the file it replaces, as the run found it
    RepairStep repair = RepairStep::None;
};

/**
 * The record, in a staging folder, of the files a run is moving into place. The run that
 * undoes a killed one writes it again with its decisions before it acts, so that a run killed
 * while undoing is finished, and told about, by the next.
 */
struct Journal {
    bool repairing = false;  ///< the decisions are made (JournalEntry::repair)
    bool pinned = false;     ///< each new file has a second link in the staging folder
    std::vector<JournalEntry> entries;
};

/**
 * No run writes a journal this long: at most 100 000 frames and a few other files, each line
 * under 600 bytes. Anything longer is not one.
 */
inline constexpr std::size_t MaxJournalBytes = std::size_t{64} << 20;

/** The text of a journal: a header, a line for each file and a last line with a checksum. */
std::string JournalText(const Journal& journal);

struct JournalParse {
    std::optional<Journal> journal;
    std::string problem;  ///< when there is no journal: what is wrong, and on which line
};

/**
 * Reads a journal in one pass. It comes from a folder anyone with the user's rights may have
 * written: every number, name and line is checked, and any damage refuses it whole.
 */
JournalParse ParseJournal(std::string_view text);

}  // namespace volnaris
