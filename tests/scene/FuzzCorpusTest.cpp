// The files that once broke the scene reader, the experiments the fuzzer starts from and the
// words of its dictionary, through the fuzz target's own checks: in every test run, built with
// g++, and under the sanitizers in their build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SceneFormat.h"
#include "SceneReader.h"
#include "SceneReaderChecks.h"
#include "TempFolder.h"

namespace volnaris {
namespace {

using testing::readBytes;

// Keeps the bytes as they are, including NUL and invalid UTF-8, since the reader has to cope with
// both.
std::string FileText(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = readBytes(file);
    return {bytes.begin(), bytes.end()};
}

// The extension includes its dot, and subfolders are not searched. A folder that cannot be opened
// throws, which fails the test.
std::vector<std::filesystem::path> FilesIn(const char* folder, const char* extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == extension) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the files run in the same order on each
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

// Expects a valid hex digit and does not check it. Setting bit 0x20 turns a capital into its small
// letter, so 'B' becomes 'b' and gives 11.
int HexDigit(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

/** The words of a libFuzzer dictionary: "word" or name="word", with \\, \" and \xAB escapes. */
std::vector<std::string> DictionaryWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline; it then ends with the text, and start moves past the
        // end to stop the loop.
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // The outermost quotes delimit the word, which skips a leading name= and leaves escaped
        // quotes inside. A line with a single quote has open equal to close and is passed over.
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) {
            continue;
        }
        std::string word;
        for (std::size_t i = open + 1; i < close; ++i) {
            // A backslash directly before the closing quote has nothing to escape and is kept as
            // it is.
            if (line[i] != '\\' || i + 1 >= close) {
                word += line[i];
            } else if (line[i + 1] == 'x' && i + 3 < close) {
                // Both digits must stand before the closing quote. For \xEF this gives 14 * 16 +
                // 15 = 239; the loop's own step then adds one to the three characters skipped
                // here.
                word += static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
                i += 3;
            } else {
                word += line[++i];
            }
        }
        words.push_back(word);
    }
    return words;
}

TEST(FuzzCorpus, EveryFileKeepsTheReadersPromises) {
    std::vector<std::filesystem::path> files = FilesIn(VOLNARIS_FUZZ_CORPUS_DIR, ".volnaris");
    // A wrong or empty folder would let the loop below pass without checking anything, so a
    // minimum count is required.
    EXPECT_GE(files.size(), 11u);
    for (const auto& experiment : FilesIn(VOLNARIS_EXPERIMENTS_DIR, ".volnaris")) {
        files.push_back(experiment);
    }
    for (const std::filesystem::path& file : files) {
        // BrokenReaderPromise returns nothing when all its checks hold, otherwise what was broken,
        // which the failure message then shows.
        EXPECT_EQ(BrokenReaderPromise(FileText(file)), std::nullopt) << file;
    }
}

TEST(FuzzCorpus, EveryDictionaryWordKeepsThePromisesWhereverItStands) {
    const std::vector<std::string> words = DictionaryWords(FileText(VOLNARIS_FUZZ_DICTIONARY));
    EXPECT_GE(words.size(), 30u);
    // These two words show that the escapes were decoded: the first needs \" to keep its own
    // quotes, the second needs \x to become the three bytes of a byte order mark.
    EXPECT_NE(std::find(words.begin(), words.end(), "\"format\""), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), "\xEF\xBB\xBF"), words.end());
    // Each word alone, before a scene, as a key, as a value, and inside a string.
    const std::string scene =
        R"({"format": "volnaris-scene", "version": 2, "sources": [)"
        R"({"x": 1, "y": 2, "wavelength": 12, "amplitude": 10, "phase": 0}]})";
    // The @ marks where the word goes. A template must hold exactly one, since a single
    // replacement is made.
    const std::vector<std::string> places = {
        "@",
        "@" + scene,
        R"({"format": "volnaris-scene", "version": 1, @: 1, "sources": []})",
        R"({"format": "volnaris-scene", "version": 2, "title": @, "sources": []})",
        R"({"format": "volnaris-scene", "version": 2, "title": "a@b", "sources": []})",
        R"({"format": "volnaris-scene", "version": 1, "sources": [)"
        R"({"x": @, "y": 2, "wavelength": 12, "amplitude": 10, "phase": 0}], "selected": 1})",
        R"({"format": "volnaris-scene", "version": 2, "sources": [], "ruler": @})",
    };
    int scenes = 0;
    int refusals = 0;
    for (const std::string& word : words) {
        // Taken by value, so the replacement leaves the template intact for the next word.
        for (std::string text : places) {
            text.replace(text.find('@'), 1, word);
            EXPECT_EQ(BrokenReaderPromise(text), std::nullopt) << text;
            // The conditional picks one of the two counters, and the increment applies to that
            // one.
            ++(ParseScene(text, "word.volnaris").scene ? scenes : refusals);
        }
    }
    // Both answers are reached: "-0" is a coordinate, "true" is no title.
    EXPECT_GT(scenes, 0);
    EXPECT_GT(refusals, 0);
}

// The checks are not blind: each broken limit and each badly shaped refusal is named.
TEST(FuzzCorpus, TheChecksNameWhatIsBroken) {
    TScene fine;
    fine.Sources = {MakeSource(1, 2, 12, 10, 0)};
    fine.Selected = 1;
    // The starting scene must pass, otherwise the failures below could come from it and not from
    // the single change made to each copy.
    EXPECT_EQ(BrokenSceneLimit(fine), std::nullopt);
    std::vector<TScene> broken(7, fine);
    broken[0].Sources.resize(MaxSources + 1, fine.Sources[0]);
    // The scene has one source, so a selection of 2 points past the end.
    broken[1].Selected = 2;
    broken[2].DampingPosition = DampingPositionRange.Max + 1;
    broken[3].Frame = SceneFrameRange.Min - 1;
    broken[4].FieldWidth = 0;
    broken[5].FieldHeight = MaxFieldHeight + 1;
    broken[6].Description = "two\nlines";
    for (std::size_t i = 0; i < broken.size(); ++i) {
        EXPECT_NE(BrokenSceneLimit(broken[i]), std::nullopt) << i;
    }

    const SceneReadResult refused = ParseScene("[", "bad.volnaris");
    ASSERT_FALSE(refused.scene);
    EXPECT_EQ(BrokenRefusalShape(refused.error), std::nullopt);
    std::vector<SceneError> badlyShaped(4, refused.error);
    badlyShaped[0].found = std::string(41, 'a');
    // The key path gets 16 * 48 + 1 = 769 characters. As with the scenes, each copy differs from
    // an accepted refusal in one field.
    badlyShaped[1].keyPath = std::string(16 * 48 + 1, 'k');
    badlyShaped[2].detail = std::string(201, 'd');
    badlyShaped[3].file = "two\nlines";
    for (std::size_t i = 0; i < badlyShaped.size(); ++i) {
        EXPECT_NE(BrokenRefusalShape(badlyShaped[i]), std::nullopt) << i;
    }
}

}  // namespace
}  // namespace volnaris
