#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace volnaris {

/**
 * Names of what a save leaves beside its targets while it runs. They have a fixed length,
 * whatever the target's name, and a form that a later run recognises: after a run was killed
 * (SIGKILL cannot be caught), the next run that writes into the same folder removes them.
 */

/** Twelve random letters and digits. */
std::string RandomToken();

/** ".volnaris-<token>.tmp": one file being written beside its target. */
std::string TemporaryFileName(std::string_view token);

/** ".volnaris-<token>": a folder holding the files of one run until they are moved into place. */
std::string StagingFolderName(std::string_view token);

bool IsTemporaryFileName(std::string_view name);
bool IsStagingFolderName(std::string_view name);

/** Inside a staging folder: the new content of the run's file `index`. */
std::string StagedEntryName(std::size_t index);
/** Inside a staging folder: the file that file `index` replaces, kept until the run is done. */
std::string BackupEntryName(std::size_t index);

/**
 * Inside a staging folder: a second link of the new file `index`, made before the journal, so
 * that its inode cannot be given to another file while the journal names it.
 */
std::string PinEntryName(std::size_t index);

/** Inside a staging folder: the journal of a set being moved into place. */
std::string JournalEntryName();
/** Inside a staging folder: a journal being written, renamed to JournalEntryName() when whole. */
std::string JournalDraftName();
/**
 * Inside a staging folder: the journal of a set that is in place for good, renamed in one step;
 * what the folder still holds are copies nobody needs.
 */
std::string DoneEntryName();

/** How old a leftover must be before a later run removes it. */
inline constexpr std::chrono::hours StaleAge{24};

/**
 * Removes this user's temporary files and staging folders in `folder` that were last changed
 * more than `age` ago. A staging folder that holds the only copy of a replaced file (a backup
 * with no other name) is kept, so that no earlier picture is ever thrown away, and so is one
 * with a journal: the run that finishes it needs it. One whose run was done (DoneEntryName())
 * holds nothing anyone needs and goes as soon as it is stale.
 */
void RemoveStaleLeftovers(const std::string& folder,
                          std::chrono::seconds age = std::chrono::seconds(StaleAge));

}  // namespace volnaris
