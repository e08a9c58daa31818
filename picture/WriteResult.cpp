/*
 * Makes the outcome of a failed save and turns it into one line of English. The two factories fill
 * in the failure, about() copies it under another path, and message() joins the path, the step's
 * phrase, the detail and the system's reason, leaving out what is empty.
 */
#include "WriteResult.h"

#include <system_error>
#include <utility>

#include "PrintableText.h"

namespace volnaris {
namespace {

// Without a default label, a compiler can warn when a new step has no phrase. An empty phrase lets
// the detail or the system's reason stand alone.
const char* StepPhrase(WriteStep step) {
    switch (step) {
        case WriteStep::CreateFile:
            return "cannot create a file in its folder";
        case WriteStep::Write:
            return "writing failed";
        case WriteStep::Flush:
            return "flushing to disk failed";
        case WriteStep::Close:
            return "closing failed";
        case WriteStep::Replace:
            return "replacing the file failed";
        case WriteStep::CreateFolder:
            return "cannot create a folder for the frames";
        case WriteStep::MoveIntoPlace:
            return "moving it into place failed";
        case WriteStep::Lock:
            return "another run is still saving in the same folder";
        case WriteStep::Backup:
            return "setting the earlier file aside failed";
        case WriteStep::FreeSpace:
            // Ends in a colon because message() puts the detail right after it.
            return "not enough free space:";
        case WriteStep::Name:
        case WriteStep::Content:
            return "";
    }
    return "";
}

}  // namespace

WriteResult WriteResult::systemFailure(std::string path, WriteStep step, int errorNumber,
                                       std::string detail) {
    return {false, std::move(path), step, errorNumber, std::move(detail)};
}

WriteResult WriteResult::contentFailure(std::string path, std::string detail) {
    return {false, std::move(path), WriteStep::Content, 0, std::move(detail)};
}

// Changes a copy, so one kept folder failure can be reported for several targets, as
// ResolveTarget() does.
WriteResult WriteResult::about(std::string otherPath) const {
    WriteResult moved = *this;
    moved.path = std::move(otherPath);
    return moved;
}

std::string WriteResult::message() const {
    if (ok) {
        return {};
    }
    std::string what = StepPhrase(step);
    if (!detail.empty()) {
        what = what.empty() ? Printable(detail) : what + " " + Printable(detail);
    }
    // A Write failure with ENOSPC and no detail ends as "writing failed: " and the system's text.
    if (errorNumber != 0) {
        const std::string reason = std::generic_category().message(errorNumber);
        what = what.empty() ? reason : what + ": " + reason;
    }
    return "Cannot save" + (path.empty() ? std::string() : " \"" + Printable(path) + "\"") + ": " +
           what;
}

}  // namespace volnaris
