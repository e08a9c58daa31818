#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "JournalText.h"

namespace volnaris {

/**
 * Writes the journal into `staging` whole or not at all (a draft, synced, renamed over the
 * journal) and syncs the folder; 0 or the errno of the failure.
 */
int WriteJournal(const std::string& staging, const Journal& journal);

/** What finishing one interrupted run in a folder did, or why it did nothing. */
struct FinishedRun {
    std::string staging;        ///< the staging folder it left
    std::string problem;        ///< the journal failed a check: what was found; nothing changed
    std::size_t putBack = 0;    ///< earlier files put back under their names
    std::size_t removed = 0;    ///< new files removed
    std::size_t keptAside = 0;  ///< earlier files left in the staging folder: their name
                                ///< holds a file neither run wrote, or one changed since
    std::vector<std::string> changed;  ///< new files kept: they were changed after the kill

    /** Whether there is anything to tell: a refused journal, or a file that moved or stayed. */
    bool worthTelling() const {
        return !problem.empty() || putBack + removed + keptAside > 0 || !changed.empty();
    }
};

/**
 * Finishes every run of this user that was killed while moving its files into `folder`: puts
 * back the files it replaced and removes the ones it added, so that the folder is as it was
 * before that run. Only files the journal shows to be that run's own are touched: a name that
 * now holds anything else keeps it, and a journal that fails any check changes nothing. The
 * staging folders of runs that were done are removed. The caller holds the folder's lock, so
 * no run found here is still alive; it tells the user and then calls ForgetFinishedRun().
 */
std::vector<FinishedRun> FinishInterruptedRuns(const std::string& folder);

/**
 * Removes the journal of a finished run once it was told about, and its staging folder unless
 * that keeps earlier files. Until then a later run tells about it again.
 */
void ForgetFinishedRun(const FinishedRun& run);

}  // namespace volnaris
