/*
 * Checks that a save either puts the complete new file in place or leaves the folder as it was.
 * The fixture fills a temporary folder with an earlier out.bin, a plain file and a subfolder, and
 * most comparisons are of snapshots of that whole folder, so a forgotten temporary file shows up
 * as well as wrong bytes. Single saves go through WriteFileAtomically. SafeFileWriter is also
 * driven directly: open, then write piece by piece, then commit, without which the target keeps
 * its old contents.
 */
#include "SafeFileWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "TemporaryNames.h"

namespace volnaris {
namespace {

using testing::readBytes;
using testing::snapshot;
using testing::TempFolder;
using testing::writeBytes;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

class SafeFileWriterTest : public ::testing::Test {
protected:
    SafeFileWriterTest() {
        writeBytes(target(), "earlier contents");
        writeBytes(folder_.path() / "plain.txt", "a file, not a folder");
        std::filesystem::create_directory(folder_.path() / "sub");
    }

    std::filesystem::path target() const { return folder_.path() / "out.bin"; }
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    TempFolder folder_;
};

TEST_F(SafeFileWriterTest, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    // A copy of the state before the save, in which one entry is edited later; the rest must come
    // out identical.
    auto expected = snapshot(folder());
    const std::vector<std::uint8_t> bytes = bytesOf("new contents, longer than before");

    const WriteResult result = WriteFileAtomically(target().string(), bytes);

    ASSERT_TRUE(result.ok) << result.message();
    EXPECT_EQ(result.message(), "");
    expected["out.bin"] = "new contents, longer than before";
    EXPECT_EQ(snapshot(folder()), expected);
}

TEST_F(SafeFileWriterTest, ReportsUnusableTargetsAndChangesNothing) {
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {folder() / "missing" / "out.bin", "No such file or directory"},
        {folder() / "sub", "Is a directory"},
        {folder() / "plain.txt" / "out.bin", "Not a directory"},
        {"", "no file name"},
    };
    const auto before = snapshot(folder());
    for (const auto& c : cases) {
        const WriteResult result = WriteFileAtomically(c.path.string(), bytesOf("data"));
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_NE(result.message().find(c.path.string()), std::string::npos) << result.message();
        EXPECT_NE(result.message().find(c.reason), std::string::npos) << result.message();
        // Compared after each case and not once at the end, so a failure names the path that
        // caused it.
        EXPECT_EQ(snapshot(folder()), before) << c.path;
    }
}

// A file size limit makes write() fail part-way through, even for root.
TEST_F(SafeFileWriterTest, AFailedWriteLeavesTheEarlierFileIntact) {
    const auto before = snapshot(folder());
    // Run in a child because the limit holds for a whole process. The child asks for 4096 bytes
    // where 1000 are allowed, and hands its result back as text for the parent to check.
    const testing::ChildReport child =
        testing::RunWithFileSizeLimit(1000, [&](std::string& report) {
            const WriteResult result =
                WriteFileAtomically(target().string(), std::vector<std::uint8_t>(4096, 'x'));
            report = (result.ok ? "ok:" : "failed:") + result.message();
            return 0;
        });
    ASSERT_TRUE(child.exited && child.status == 0);
    const std::string& report = child.text;

    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(report.rfind("failed:", 0), 0u) << report;
    EXPECT_NE(report.find(target().string()), std::string::npos) << report;
    EXPECT_NE(report.find("File too large"), std::string::npos) << report;
    EXPECT_EQ(snapshot(folder()), before);
}

TEST_F(SafeFileWriterTest, StreamsPiecesIntoATemporaryBesideTheTarget) {
    SafeFileWriter writer;
    ASSERT_TRUE(writer.open(target().string()).ok);
    // A writer that is already open refuses a second open, and the writes below show that the
    // first one goes on undisturbed.
    EXPECT_FALSE(writer.open(target().string()).ok);
    for (const char* piece : {"first ", "second ", "third"}) {
        ASSERT_TRUE(writer.write(bytesOf(piece)).ok);
    }
    const auto during = snapshot(folder());
    EXPECT_EQ(during.at("out.bin"), "earlier contents");
    // out.bin, plain.txt, sub and the temporary file. After the commit there are three, as the
    // temporary has taken the place of out.bin.
    ASSERT_EQ(during.size(), 4u);
    const auto temporary = during.begin();  // a hidden name sorts first
    EXPECT_TRUE(IsTemporaryFileName(temporary->first)) << temporary->first;
    EXPECT_EQ(temporary->second, "first second third");

    ASSERT_TRUE(writer.commit().ok);
    EXPECT_FALSE(writer.isOpen());
    EXPECT_FALSE(writer.write(bytesOf("late")).ok);
    EXPECT_EQ(readBytes(target()), bytesOf("first second third"));
    EXPECT_EQ(snapshot(folder()).size(), 3u);
}

TEST_F(SafeFileWriterTest, AnUncommittedWriteIsDiscarded) {
    const auto before = snapshot(folder());
    {
        SafeFileWriter writer;
        ASSERT_TRUE(writer.open(target().string()).ok);
        ASSERT_TRUE(writer.write(bytesOf("never committed")).ok);
        // The move hands over the duty to discard the temporary file. Both objects end with this
        // block, and the file must be gone afterwards although `writer` no longer holds it.
        SafeFileWriter moved = std::move(writer);
        EXPECT_FALSE(writer.isOpen());
        EXPECT_TRUE(moved.isOpen());
    }
    EXPECT_EQ(snapshot(folder()), before);
}

TEST_F(SafeFileWriterTest, RemovesTemporaryFilesOfSavesKilledADayAgo) {
    const std::filesystem::path stale = folder() / TemporaryFileName("killedAAAAAA");
    const std::filesystem::path recent = folder() / TemporaryFileName("runningBBBBB");
    writeBytes(stale, "half a picture");
    writeBytes(recent, "a save still going");
    const timespec old{time(nullptr) - 25 * 3600, 0};
    const timespec times[2] = {old, old};
    // Only `stale` is aged, to 25 hours; `recent` keeps its fresh time and may belong to a save
    // still running.
    ASSERT_EQ(utimensat(AT_FDCWD, stale.c_str(), times, 0), 0);
    auto expected = snapshot(folder());
    // An ordinary save does the cleaning up; no separate call is made for it.
    ASSERT_TRUE(WriteFileAtomically(target().string(), bytesOf("new")).ok);
    expected.erase(stale.filename().string());
    expected["out.bin"] = "new";
    EXPECT_EQ(snapshot(folder()), expected);
}

TEST_F(SafeFileWriterTest, NewFilesGetTheUsualPermissions) {
    const mode_t previous = umask(027);
    const WriteResult result = WriteFileAtomically((folder() / "fresh.bin").string(), bytesOf("x"));
    // Restored before the first ASSERT, which could leave the test early: the mask belongs to the
    // whole process and would affect later tests.
    umask(previous);
    ASSERT_TRUE(result.ok) << result.message();
    struct stat info {};
    ASSERT_EQ(stat((folder() / "fresh.bin").c_str(), &info), 0);
    // The usual 0666 without the bits of 027 is 0640. A file left with the private 0600 of a
    // typical temporary would fail.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace volnaris
