// What a save keeps of the file it replaces, and what it refuses to replace. The window saves
// through SavePng, the command line through the same resolution and checks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "GrayImage.h"
#include "PngWriter.h"
#include "SafeFileWriter.h"
#include "TempFolder.h"

namespace volnaris {
namespace {

using testing::readBytes;
using testing::snapshot;
using testing::TempFolder;
using testing::writeBytes;
using Files = std::map<std::string, std::string>;

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string textOf(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = readBytes(file);
    return {bytes.begin(), bytes.end()};
}

struct stat statOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(lstat(file.c_str(), &info), 0) << file;
    return info;
}

TEST(ReplacingFiles, KeepPermissionBitsOwnerAndGroup) {
    const struct {
        mode_t mode;
        uid_t owner;
        gid_t group;
        bool png;  // through SavePng, as the window saves
    } cases[] = {
        {0600, 0, 0, false},
        {0640, Nobody, NoGroup, false},
        {0604, Nobody, 0, true},
        {0660, 0, NoGroup, true},
    };
    GrayImage picture(3, 2);
    picture.fill(9);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode));
        TempFolder folder;
        const std::filesystem::path file = folder.path() / "picture.png";
        writeBytes(file, "an earlier picture");
        ASSERT_EQ(chown(file.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        const WriteResult result =
            c.png ? SavePng(file, picture) : WriteFileAtomically(file, bytesOf("a new picture"));
        ASSERT_TRUE(result.ok) << result.message();
        EXPECT_NE(textOf(file), "an earlier picture");
        const struct stat info = statOf(file);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        if (geteuid() == 0) {  // only root may give a file to someone else
            EXPECT_EQ(info.st_uid, c.owner);
            EXPECT_EQ(info.st_gid, c.group);
        }
        EXPECT_EQ(snapshot(folder.path()).size(), 1u);
    }
}

// Root may write anything, so each case also runs as an ordinary user, in a child process that
// gives up root; a plain open for writing is the measure.
TEST(ReplacingFiles, AFileTheUserMayNotWriteIsRefused) {
    const struct {
        const char* what;
        mode_t mode;
        uid_t owner;
        bool asNobody;
        bool refused;
    } cases[] = {
        {"read-only, root's", 0444, 0, false, true},
        {"writable, root's", 0644, 0, false, false},
        {"read-only, own", 0444, Nobody, true, true},
        {"writable by the owner, another's", 0644, 0, true, true},
        {"writable by all, another's", 0666, 0, true, false},
        {"writable, own", 0600, Nobody, true, false},
    };
    if (geteuid() != 0) {
        GTEST_SKIP() << "the cases switch users, which needs root";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
        const std::filesystem::path file = folder.path() / "picture.png";
        writeBytes(file, "an earlier picture");
        ASSERT_EQ(chown(file.c_str(), c.owner, 0), 0);
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        const testing::ChildReport child =
            testing::RunWithFileSizeLimit(RLIM_INFINITY, [&](std::string& report) {
                if (c.asNobody && (setgid(NoGroup) != 0 || setuid(Nobody) != 0)) {
                    report = "cannot switch users";
                    return 3;
                }
                report = WriteFileAtomically(file, bytesOf("new")).message();
                return 0;
            });
        ASSERT_TRUE(child.exited && child.status == 0) << child.text;
        if (c.refused) {
            EXPECT_EQ(child.text, "Cannot save \"" + file.string() + "\": Permission denied");
            EXPECT_EQ(snapshot(folder.path()), (Files{{"picture.png", "an earlier picture"}}));
        } else {
            EXPECT_EQ(child.text, "");
            EXPECT_EQ(snapshot(folder.path()), (Files{{"picture.png", "new"}}));
        }
    }
}

TEST(ReplacingFiles, ASymbolicLinkIsWrittenThrough) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name, where it leads
        std::string target;  // the file that gets the content, relative to the folder
        bool targetExists;
    } cases[] = {
        {"to a file beside it", {{"link.png", "real.png"}}, "real.png", true},
        {"into another folder", {{"link.png", "other/real.png"}}, "other/real.png", true},
        {"by an absolute name", {{"link.png", "@/other/real.png"}}, "other/real.png", true},
        {"through a chain",
         {{"link.png", "middle"}, {"middle", "other/real.png"}},
         "other/real.png",
         true},
        {"dangling", {{"link.png", "other/made.png"}}, "other/made.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path f = folder.path();
        std::filesystem::create_directory(f / "other");
        if (c.targetExists) {
            writeBytes(f / c.target, "earlier");
        }
        for (const auto& [name, to] : c.links) {
            const std::string where = to.rfind("@/", 0) == 0 ? (f / to.substr(2)).string() : to;
            std::filesystem::create_symlink(where, f / name);
        }
        const WriteResult result = WriteFileAtomically(f / "link.png", bytesOf("new"));
        ASSERT_TRUE(result.ok) << result.message();
        EXPECT_TRUE(std::filesystem::is_symlink(f / "link.png"));
        EXPECT_EQ(textOf(f / c.target), "new");
        EXPECT_FALSE(std::filesystem::is_symlink(f / c.target));
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::recursive_directory_iterator(f)) {
            ++entries;
        }
        EXPECT_EQ(entries, c.links.size() + 2) << "the links, other/, the target: no leftovers";
    }
}

TEST(ReplacingFiles, EveryNameTheFolderAllowsCanBeSaved) {
    TempFolder folder;
    const std::string longest(255, 'x');
    ASSERT_TRUE(WriteFileAtomically(folder.path() / longest, bytesOf("new")).ok);
    writeBytes(folder.path() / longest, "earlier");
    const WriteResult replaced = WriteFileAtomically(folder.path() / longest, bytesOf("newer"));
    ASSERT_TRUE(replaced.ok) << replaced.message();
    EXPECT_EQ(snapshot(folder.path()), (Files{{longest, "newer"}}));

    const WriteResult tooLong = WriteFileAtomically(folder.path() / (longest + "y"), bytesOf("x"));
    EXPECT_NE(tooLong.message().find("File name too long"), std::string::npos) << tooLong.message();
}

TEST(ReplacingFiles, WhatIsNotARegularFileIsLeftAlone) {
    TempFolder folder;
    const std::filesystem::path pipe = folder.path() / "pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const WriteResult result = WriteFileAtomically(pipe, bytesOf("new"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message().find("not a regular file"), std::string::npos) << result.message();
    EXPECT_TRUE(S_ISFIFO(statOf(pipe).st_mode));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace volnaris
