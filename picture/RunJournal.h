#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <sys/types.h>

namespace volnaris {

/**
 * A record, in a staging folder, of the files a run is moving into place, so that a run killed
 * part way (SIGKILL cannot be caught) can be made whole by the next one. It is written and
 * synced before the first move and removed before the staging folder is.
 */
struct JournalEntry {
    std::size_t index = 0;  ///< the file's number in the set: its staged and backup entries
    bool replaces = false;  ///< a file stood under the name before the run
    ino_t staged = 0;       ///< the new file's inode, which its move keeps
    std::string name;       ///< its name in the target folder
};

/** Writes the journal into `staging` and syncs it; 0 or the errno of the failure. */
int WriteJournal(const std::string& staging, const std::vector<JournalEntry>& entries);

/** What finishing one interrupted run in a folder did. */
struct FinishedRun {
    std::string staging;        ///< the staging folder it left
    std::size_t putBack = 0;    ///< earlier files put back under their names
    std::size_t removed = 0;    ///< new files removed
    std::size_t keptAside = 0;  ///< earlier files left in the staging folder: their name
                                ///< holds a file neither run wrote
};

/**
 * Finishes every run of this user that was killed while moving its files into `folder`: puts
 * back the files it replaced, removes the ones it added and its staging folder, so that the
 * folder is as it was before that run. The caller holds the folder's lock, so no run found
 * here is still alive.
 */
std::vector<FinishedRun> FinishInterruptedRuns(const std::string& folder);

}  // namespace volnaris
