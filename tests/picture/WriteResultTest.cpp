/*
 * Checks the line a failed save shows to the user, comparing whole strings. The table builds
 * results from system errors and from content errors, and a second test moves a failure over to
 * another file name.
 */
#include "WriteResult.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace volnaris {
namespace {

TEST(WriteResult, OneEnglishLinePerFailure) {
    // The path and the detail are optional, and so is the system's text: the lock case passes
    // error number 0 and its line ends with the detail. WriteStep::Name adds no wording of its
    // own, so the system's reason follows the name directly.
    const struct {
        WriteResult result;
        const char* message;
    } cases[] = {
        {WriteResult::systemFailure("a/b.png", WriteStep::CreateFile, EROFS),
         "Cannot save \"a/b.png\": cannot create a file in its folder: Read-only file system"},
        {WriteResult::systemFailure("sub", WriteStep::Name, EISDIR),
         "Cannot save \"sub\": Is a directory"},
        {WriteResult::systemFailure("f1.png", WriteStep::MoveIntoPlace, ENOSPC,
                                    "after 1 of 3 frames"),
         "Cannot save \"f1.png\": moving it into place failed after 1 of 3 frames: "
         "No space left on device"},
        {WriteResult::contentFailure("x.gif", "an animation needs at least one frame"),
         "Cannot save \"x.gif\": an animation needs at least one frame"},
        {WriteResult::contentFailure({}, "no file name given"), "Cannot save: no file name given"},
        {WriteResult::systemFailure("ro.png", WriteStep::Name, EACCES),
         "Cannot save \"ro.png\": Permission denied"},
        {WriteResult::systemFailure("f%d.png", WriteStep::Lock, 0, "(waited 60 s)"),
         "Cannot save \"f%d.png\": another run is still saving in the same folder (waited 60 s)"},
        {WriteResult::systemFailure("a.gif", WriteStep::Backup, EMLINK),
         "Cannot save \"a.gif\": setting the earlier file aside failed: Too many links"},
        // Control characters in a name are shown, not sent to the terminal.
        {WriteResult::systemFailure("new\nline\x1b[2J.png", WriteStep::Write, ENOSPC),
         "Cannot save \"new\\nline\\x1b[2J.png\": writing failed: No space left on device"},
        {WriteResult::contentFailure("Волна\t.png", "bad \r detail"),
         "Cannot save \"Волна\\t.png\": bad \\r detail"},
        {WriteResult{}, ""},
    };
    for (const auto& c : cases) {
        // A successful result has an empty message, which the last row covers.
        EXPECT_EQ(c.result.message(), c.message);
    }
}

TEST(WriteResult, AboutAnotherFileKeepsTheCause) {
    // The failure happened on a file in a staging folder, a path the user never typed. about()
    // gives a result with the name changed, while the step and error number stay available to
    // callers.
    const WriteResult staged =
        WriteResult::systemFailure(".volnaris-frames-x/f2.png", WriteStep::Write, EFBIG);
    const WriteResult shown = staged.about("f2.png");
    EXPECT_FALSE(shown.ok);
    EXPECT_EQ(shown.step, WriteStep::Write);
    EXPECT_EQ(shown.errorNumber, EFBIG);
    EXPECT_EQ(shown.message(), "Cannot save \"f2.png\": writing failed: File too large");
}

}  // namespace
}  // namespace volnaris
