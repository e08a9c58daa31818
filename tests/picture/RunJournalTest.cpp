// The journal of a run's moves, and what the next run does with one it did not write.
#include "RunJournal.h"

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempFolder.h"
#include "TemporaryNames.h"

namespace volnaris {
namespace {

using testing::snapshot;
using testing::TempFolder;
using testing::writeBytes;
using Files = std::map<std::string, std::string>;

/** Every entry below `folder`: a file's bytes, and what a link leads to rather than its bytes. */
Files entriesOf(const std::filesystem::path& folder) {
    Files entries;
    // The iterator does not follow links to folders by default, so a link is listed as one entry
    // and nothing behind it is visited.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        // Links are tested first because is_directory, is_regular_file and file_size look through
        // a link. In any other order a link to /etc/passwd would be recorded as an ordinary file.
        if (entry.is_symlink()) {
            entries[name] =
                "<link to " + std::filesystem::read_symlink(entry.path()).string() + ">";
        } else if (entry.is_directory()) {
            entries[name] = "<dir>";
        } else if (!entry.is_regular_file()) {
            // A pipe is recorded without being opened, since opening one for reading blocks until
            // somebody writes to it.
            entries[name] = "<not a file>";
        } else if (entry.file_size() > (1u << 20)) {
            // Above 1 MiB (1u << 20 is 1048576) the size stands in for the bytes, so a change that
            // keeps the length of such a file does not show in a comparison.
            entries[name] = "<" + std::to_string(entry.file_size()) + " bytes>";
        } else {
            const std::vector<std::uint8_t> bytes = testing::readBytes(entry.path());
            entries[name] = std::string(bytes.begin(), bytes.end());
        }
    }
    return entries;
}

// Uses lstat, so for a link the identity is that of the link itself. A failed lstat marks the test
// as failed but does not stop it, and `info` starts zeroed so that nothing indeterminate is read
// then.
FileIdentity identityOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(lstat(file.c_str(), &info), 0) << file;
    return FileIdentity::of(info);
}

// Two entries picked for their awkward values: the indices jump from 0 to 3, one name holds spaces
// and a newline, one `replaced` is filled and the other empty, and the numbers include -5 and
// 999999999. A text form that splits on blanks or lines, or drops a sign, fails on them.
Journal sampleJournal() {
    Journal journal;
    journal.pinned = true;
    journal.entries.push_back({0,
                               "f0.png",
                               {2049, 1234567, 8123, 1765000000, 123456789},
                               FileIdentity{2049, 7654321, 9000, -5, 0},
                               RepairStep::None});
    journal.entries.push_back({3,
                               "a name with spaces\nand a newline",
                               {2049, 1234568, 1, 0, 999999999},
                               {},
                               RepairStep::None});
    return journal;
}

TEST(JournalText, ReadsWhatItWrites) {
    for (const bool repairing : {false, true}) {
        Journal journal = sampleJournal();
        journal.repairing = repairing;
        // Repair steps are set only in the repairing pass; the other pass keeps the None of the
        // sample. The two entries get different steps, so a reader that mixed them up would be
        // noticed.
        if (repairing) {
            journal.entries[0].repair = RepairStep::PutBack;
            journal.entries[1].repair = RepairStep::KeepChanged;
        }
        const JournalParse read = ParseJournal(JournalText(journal));
        // Has to stop the test on failure, as the lines below dereference the journal.
        ASSERT_TRUE(read.journal) << read.problem;
        EXPECT_EQ(read.journal->repairing, repairing);
        EXPECT_TRUE(read.journal->pinned);
        ASSERT_EQ(read.journal->entries.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const JournalEntry& got = read.journal->entries[i];
            const JournalEntry& wrote = journal.entries[i];
            EXPECT_EQ(got.index, wrote.index);
            EXPECT_EQ(got.name, wrote.name);
            EXPECT_EQ(got.written, wrote.written);
            EXPECT_EQ(got.replaced, wrote.replaced);
            EXPECT_EQ(got.repair, wrote.repair);
        }
    }
}

// A journal cut short, or with any one byte changed, is never taken for a whole one.
TEST(JournalText, RefusesEveryCutAndEveryChangedByte) {
    const std::string text = JournalText(sampleJournal());
    // The loop ends one short of the full length, because the whole text is a valid journal.
    // Length 0 stands for an empty file.
    for (std::size_t length = 0; length < text.size(); ++length) {
        EXPECT_FALSE(ParseJournal(text.substr(0, length)).journal) << "cut to " << length;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        // XOR with a value other than zero always changes the byte. On the digit '0' (0x30) the
        // three give '1', a blank and a byte outside ASCII: the first still reads as a number, so
        // the syntax alone would not give it away.
        for (const int flip : {0x01, 0x10, 0x80}) {
            std::string changed = text;
            changed[at] = static_cast<char>(changed[at] ^ flip);
            const JournalParse read = ParseJournal(changed);
            EXPECT_FALSE(read.journal) << "byte " << at << " changed";
            EXPECT_NE(read.problem, "");
        }
    }
}

TEST(JournalText, RefusesNamesThatAreNotOneFileInTheFolder) {
    // The explicit length keeps the bytes after the NUL, where a string built from the bare
    // literal would end at "victim.txt". The 256 letters are one more than the 255 bytes that
    // usual file systems allow in a name.
    for (const std::string& name : {std::string("../victim.txt"), std::string("sub/victim.txt"),
                                    std::string("."), std::string(".."), std::string(),
                                    std::string("victim.txt\0.png", 14), std::string(256, 'a')}) {
        Journal journal = sampleJournal();
        journal.entries[1].name = name;
        const JournalParse read = ParseJournal(JournalText(journal));
        EXPECT_FALSE(read.journal) << name;
        EXPECT_NE(read.problem.find("line 4"), std::string::npos) << read.problem;
    }
    // Either name is acceptable by itself; it is the second use of the same one that is refused.
    Journal twice = sampleJournal();
    twice.entries[1].name = twice.entries[0].name;
    EXPECT_NE(ParseJournal(JournalText(twice)).problem.find("repeats"), std::string::npos);
}

/** A folder with the user's file and a staging folder that nobody's run made. */
class HandMadeJournal {
public:
    HandMadeJournal() {
        writeBytes(folder_.path() / "victim.txt", "MY FILE");
        writeBytes(folder_.path() / "out.png", "an earlier picture");
        // Left empty here: the test that uses the folder adds the journal, and with it whatever
        // second links, backups or staged files it wants found.
        std::filesystem::create_directory(staging());
    }
    std::filesystem::path folder() const { return folder_.path(); }
    // The name comes from StagingFolderName because FinishInterruptedRuns has to recognise the
    // folder as a run's staging folder before it looks at the journal inside.
    std::filesystem::path staging() const {
        return folder_.path() / StagingFolderName("handmadeAAAA");
    }
    std::filesystem::path journal() const { return staging() / JournalEntryName(); }
    // The parameter hides the method of the same name, hence `this->`.
    void write(const Journal& journal) const { writeBytes(this->journal(), JournalText(journal)); }

private:
    TempFolder folder_;
};

/** A journal naming the user's file as the run's new one, as an inode given again looks. */
Journal namingVictim(const HandMadeJournal& made, bool pinned) {
    // The identity is read from the file as it is now, so comparing identities alone would accept
    // the user's file as the run's own. With `pinned` set the journal also promises a second link,
    // "own-0", in the staging folder, and that is what can tell the two apart.
    Journal journal;
    journal.pinned = pinned;
    journal.entries.push_back(
        {0, "victim.txt", identityOf(made.folder() / "victim.txt"), {}, RepairStep::None});
    return journal;
}

// One row of the table below. `make` plants the journal and its surroundings in a fresh folder,
// and `found` is a piece of the problem text that must come back.
struct Stranger {
    const char* what;
    std::function<void(const HandMadeJournal&)> make;
    const char* found;  // what the problem names
};

// GoogleTest finds this by argument-dependent lookup and prints the description in place of the
// raw bytes of the struct.
void PrintTo(const Stranger& c, std::ostream* os) {
    *os << c.what;
}

class StrangersJournal : public ::testing::TestWithParam<Stranger> {};

// Whatever the journal or the staging folder holds, a journal that fails a check changes
// nothing, not even itself, and the problem says what was found.
TEST_P(StrangersJournal, ChangesNothingAndSaysWhatItFound) {
    HandMadeJournal made;
    GetParam().make(made);
    // Taken after `make`, so the planted journal, links and files are part of what must survive
    // unchanged.
    const Files before = entriesOf(made.folder());
    const std::vector<FinishedRun> finished = FinishInterruptedRuns(made.folder());
    // Stops the test here if nothing was reported, since finished[0] is used from now on.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].staging, made.staging().string());
    EXPECT_NE(finished[0].problem.find(GetParam().found), std::string::npos) << finished[0].problem;
    EXPECT_TRUE(finished[0].worthTelling());
    // Called before the comparison on purpose: forgetting a run that has a problem must leave its
    // staging folder in place too.
    ForgetFinishedRun(finished[0]);
    EXPECT_EQ(entriesOf(made.folder()), before);
    // lstat and not stat: a link moved onto out.png would lead to a regular file and pass.
    struct stat link {};
    EXPECT_TRUE(lstat((made.folder() / "out.png").c_str(), &link) == 0 && S_ISREG(link.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrangersJournal,
    ::testing::Values(
        Stranger{"the user's file with no second link",
                 [](const HandMadeJournal& made) { made.write(namingVictim(made, true)); },
                 "(\"own-0\") is missing"},
        Stranger{"the user's file with another file as its second link",
                 [](const HandMadeJournal& made) {
                     made.write(namingVictim(made, true));
                     // Has the same bytes as victim.txt but is a separate file with its own inode.
                     // A second link is told by identity, so equal contents are not enough.
                     writeBytes(made.staging() / PinEntryName(0), "MY FILE");
                 },
                 "\"own-0\" is not the second link"},
        Stranger{"a link to a system file as the earlier picture",
                 [](const HandMadeJournal& made) {
                     Journal journal;
                     // Both identities are the real ones of /etc/passwd, so a check that followed
                     // the planted link would find them matching. The entry has to be refused for
                     // being a link.
                     journal.entries.push_back({0, "out.png", identityOf("/etc/passwd"),
                                                identityOf("/etc/passwd"), RepairStep::None});
                     made.write(journal);
                     std::filesystem::create_symlink("/etc/passwd",
                                                     made.staging() / BackupEntryName(0));
                 },
                 "\"old-0\" is a symbolic link"},
        Stranger{"another file as the earlier picture",
                 [](const HandMadeJournal& made) {
                     Journal journal;
                     // `replaced` is the true identity of out.png, which is still in its place,
                     // while the file planted as "old-0" is a different one. Moving that back
                     // would overwrite the earlier picture with foreign bytes.
                     journal.entries.push_back({0, "out.png", FileIdentity{1, 2, 3, 4, 5},
                                                identityOf(made.folder() / "out.png"),
                                                RepairStep::None});
                     made.write(journal);
                     writeBytes(made.staging() / BackupEntryName(0), "not the earlier picture");
                 },
                 "\"old-0\" is not the file \"out.png\" held before the run"},
        Stranger{"another file as the staged one",
                 [](const HandMadeJournal& made) {
                     // Unpinned, so no "own-0" is asked for and the check reaches "new-0". The
                     // journal gives the identity of victim.txt for it, and the planted file has
                     // another.
                     Journal journal = namingVictim(made, false);
                     made.write(journal);
                     writeBytes(made.staging() / StagedEntryName(0), "staged");
                 },
                 "\"new-0\" is not the file the run wrote for \"victim.txt\""},
        Stranger{"a name with a NUL in it",
                 [](const HandMadeJournal& made) {
                     Journal journal = namingVictim(made, false);
                     journal.entries[0].name = std::string("victim.txt\0.png", 14);
                     made.write(journal);
                 },
                 "line 3 names"},
        Stranger{"a journal of the earlier version",
                 [](const HandMadeJournal& made) {
                     // The inode is the real one of victim.txt and 10 is the true length of its
                     // name, so apart from the version in the first line the text gives a
                     // believable entry.
                     writeBytes(made.journal(),
                                "volnaris-journal 1\n0 0 " +
                                    std::to_string(identityOf(made.folder() / "victim.txt").inode) +
                                    " 10:victim.txt\n");
                 },
                 "another version"},
        Stranger{"one byte changed",
                 [](const HandMadeJournal& made) {
                     std::string text = JournalText(namingVictim(made, false));
                     // Turns "victim.txt" into "vIctim.txt". The length stays 10 and the line
                     // stays well formed, which leaves the checksum to notice.
                     text[text.find("victim") + 1] = 'I';
                     writeBytes(made.journal(), text);
                 },
                 "checksum does not match"},
        Stranger{"a link to /dev/zero",
                 [](const HandMadeJournal& made) {
                     // Reading through this link would never reach an end.
                     std::filesystem::create_symlink("/dev/zero", made.journal());
                 },
                 "it is a symbolic link"},
        Stranger{
            "a pipe",
            [](const HandMadeJournal& made) { ASSERT_EQ(mkfifo(made.journal().c_str(), 0600), 0); },
            "it is not a regular file"},
        Stranger{"a file longer than any journal",
                 [](const HandMadeJournal& made) {
                     writeBytes(made.journal(), "volnaris-journal 2\n");
                     // Extends the file to one byte beyond the limit; the added part reads as
                     // zeros.
                     std::filesystem::resize_file(made.journal(), MaxJournalBytes + 1);
                 },
                 "longer than any journal"},
        Stranger{"twenty megabytes of entries that never end",
                 [](const HandMadeJournal& made) {
                     std::string text = "volnaris-journal 2\nmoving unpinned\n";
                     // Adds well-formed entries such as "E 0 - 1 2 3 4 5 - 6:f0.png", with a new
                     // index and name every time, until the text reaches 20971520 bytes. No entry
                     // repeats another, and no closing line follows.
                     for (std::size_t i = 0; text.size() < (20u << 20); ++i) {
                         const std::string name = "f" + std::to_string(i) + ".png";
                         text += "E " + std::to_string(i) + " - 1 2 3 4 5 - " +
                                 std::to_string(name.size()) + ":" + name + "\n";
                     }
                     writeBytes(made.journal(), text);
                 },
                 "nor the journal's end"}));

// Without a second link to keep its inode, a file the run could have written is kept when it
// is not exactly as the run left it: in doubt, nothing is removed, and the user is told.
TEST(StrangersJournal, KeepsAFileThatChangedAndSaysSo) {
    HandMadeJournal made;
    Journal journal = namingVictim(made, false);
    // The journal now says 8 bytes where "MY FILE" has 7. The inode still matches, so this looks
    // like the run's file edited afterwards.
    journal.entries[0].written.size += 1;
    made.write(journal);
    const std::vector<FinishedRun> finished = FinishInterruptedRuns(made.folder());
    ASSERT_EQ(finished.size(), 1u);
    // The journal itself passes its checks here, unlike in the table above; the doubt is about one
    // file and is reported in `changed`.
    EXPECT_EQ(finished[0].problem, "");
    EXPECT_EQ(finished[0].removed, 0u);
    EXPECT_EQ(finished[0].changed, std::vector<std::string>{"victim.txt"});
    ForgetFinishedRun(finished[0]);
    // The snapshot lists folders too, so this also shows that the staging folder is gone once the
    // run is forgotten.
    EXPECT_EQ(snapshot(made.folder()),
              (Files{{"victim.txt", "MY FILE"}, {"out.png", "an earlier picture"}}));
}

// A run killed while removing the copies of a set that was done leaves nothing for good.
TEST(StaleLeftovers, TheCopiesOfARunThatWasDoneGoWhenStale) {
    TempFolder folder;
    const std::filesystem::path staging = folder.path() / StagingFolderName("doneHHHHHHHH");
    std::filesystem::create_directory(staging);
    writeBytes(staging / BackupEntryName(0), "a picture that run replaced");
    writeBytes(staging / DoneEntryName(), "its journal");
    RemoveStaleLeftovers(folder.path());
    // The folder has just been made, so the first cleanup has to leave it alone.
    EXPECT_TRUE(std::filesystem::exists(staging)) << "a day is not past";
    // 25 hours, or 90000 seconds, is one hour beyond the day that a leftover is given.
    const timespec old{time(nullptr) - 25 * 3600, 0};
    const timespec times[2] = {old, old};
    // Done after the files are in place, because creating an entry in a folder renews its
    // modification time. The two times are those of last access and last change.
    ASSERT_EQ(utimensat(AT_FDCWD, staging.c_str(), times, 0), 0);
    RemoveStaleLeftovers(folder.path());
    EXPECT_FALSE(std::filesystem::exists(staging));
}

}  // namespace
}  // namespace volnaris
