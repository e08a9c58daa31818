#include "SafeFileWriter.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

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
    auto expected = snapshot(folder());
    const std::vector<std::uint8_t> bytes = bytesOf("new contents, longer than before");

    const WriteResult result = writeFileAtomically(target().string(), bytes);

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
        const WriteResult result = writeFileAtomically(c.path.string(), bytesOf("data"));
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_NE(result.message().find(c.path.string()), std::string::npos) << result.message();
        EXPECT_NE(result.message().find(c.reason), std::string::npos) << result.message();
        EXPECT_EQ(snapshot(folder()), before) << c.path;
    }
}

// Running as root defeats permission tests, but a file size limit still makes write() fail
// part-way through; the child process keeps the limit away from the test runner.
TEST_F(SafeFileWriterTest, AFailedWriteLeavesTheEarlierFileIntact) {
    const auto before = snapshot(folder());
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &limit);
        const WriteResult result =
            writeFileAtomically(target().string(), std::vector<std::uint8_t>(4096, 'x'));
        const std::string report = (result.ok ? "ok:" : "failed:") + result.message();
        const ssize_t sent = write(channel[1], report.data(), report.size());
        _exit(sent == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(report.rfind("failed:", 0), 0u) << report;
    EXPECT_NE(report.find(target().string()), std::string::npos) << report;
    EXPECT_NE(report.find("File too large"), std::string::npos) << report;
    EXPECT_EQ(snapshot(folder()), before);
}

TEST_F(SafeFileWriterTest, StreamsPiecesIntoATemporaryBesideTheTarget) {
    SafeFileWriter writer;
    ASSERT_TRUE(writer.open(target().string()).ok);
    EXPECT_FALSE(writer.open(target().string()).ok);
    for (const char* piece : {"first ", "second ", "third"}) {
        ASSERT_TRUE(writer.write(bytesOf(piece)).ok);
    }
    const auto during = snapshot(folder());
    EXPECT_EQ(during.at("out.bin"), "earlier contents");
    EXPECT_EQ(during.size(), 4u);
    EXPECT_EQ(during.lower_bound("out.bin.")->second, "first second third");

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
        SafeFileWriter moved = std::move(writer);
        EXPECT_FALSE(writer.isOpen());
        EXPECT_TRUE(moved.isOpen());
    }
    EXPECT_EQ(snapshot(folder()), before);
}

TEST_F(SafeFileWriterTest, NewFilesGetTheUsualPermissions) {
    const mode_t previous = umask(027);
    const WriteResult result = writeFileAtomically((folder() / "fresh.bin").string(), bytesOf("x"));
    umask(previous);
    ASSERT_TRUE(result.ok) << result.message();
    struct stat info {};
    ASSERT_EQ(stat((folder() / "fresh.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace volnaris
