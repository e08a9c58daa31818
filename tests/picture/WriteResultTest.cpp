#include "WriteResult.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace volnaris {
namespace {

TEST(WriteResult, OneEnglishLinePerFailure) {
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
        {WriteResult{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.message(), c.message);
    }
}

TEST(WriteResult, AboutAnotherFileKeepsTheCause) {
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
