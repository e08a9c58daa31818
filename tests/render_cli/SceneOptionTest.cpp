/*
 * Checks that a scene file and the equivalent command-line options lead to the same run. A scene
 * is saved, rendered through --scene, and rendered again from the options that OptionsOf derives
 * from it; the printed results and the picture bytes must agree. The same comparison serves for
 * overrides, and --save-scene is checked the other way round, by reading the file back. Other
 * tests feed in conflicting options and unreadable or hostile files, which must end with a short
 * error and no output file. The last one holds the supplied experiments against both their options
 * and the help page.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderRun.h"
#include "SceneReader.h"
#include "SceneWriter.h"
#include "TempFolder.h"
#include "ThreeSourceScene.h"

namespace volnaris {
namespace {

using testing::OptionsOf;
using testing::readBytes;
using testing::render;
using testing::RenderRun;
using testing::TempFolder;
using testing::with;
using testing::writeBytes;

// The shared three sources with a title, and the third one outside the field.
TScene ThreeSources() {
    TScene scene = testing::ThreeSourceScene();
    // The Cyrillic title takes text outside ASCII through saving and reading. No option carries a
    // title, so a scene rebuilt from options comes back without it.
    scene.Title = "Три источника";
    scene.Sources[2].X = -50;
    return scene;
}

// GoogleTest makes a new object for each test, so each one starts with its own folder, and files
// of the same name do not meet.
class SceneOption : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }
    std::string Saved(const TScene& scene, const std::string& name) const {
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(SaveSceneFile(Path(name), scene).ok);
        return Path(name);
    }

    TempFolder folder_;
};

TEST_F(SceneOption, RendersTheSceneAsItsOptionsWould) {
    const TScene scene = ThreeSources();
    const std::string file = Saved(scene, "three.volnaris");
    const RenderRun fromFile = render({"--scene", file, "-o", Path("a.png"), "--probe", "60,70"});
    const RenderRun spelt =
        render(with(OptionsOf(scene), {"-o", Path("b.png"), "--probe", "60,70"}));
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    ASSERT_EQ(spelt.status, 0) << spelt.err;
    EXPECT_EQ(fromFile.out, spelt.out) << "the probe reads the scene's selected source";
    // The pictures are compared byte by byte, so a difference in one pixel or in the file's header
    // would show.
    EXPECT_EQ(readBytes(Path("a.png")), readBytes(Path("b.png")));
}

TEST_F(SceneOption, OptionsOverrideTheSceneWhereverTheyStand) {
    TScene scene = ThreeSources();
    const std::string file = Saved(scene, "three.volnaris");
    const RenderRun overridden =
        render({"--frame", "-4", "--scene", file, "--size", "90x70", "--damping", "0", "--select",
                "1", "-o", Path("a.png"), "--probe", "10,10"});
    // The scene is changed to what the overrides mean only after it was saved, so the file still
    // holds the old values.
    scene.Frame = -4;
    scene.FieldWidth = 90;
    scene.FieldHeight = 70;
    scene.DampingPosition = 0;
    scene.Selected = 1;
    const RenderRun spelt =
        render(with(OptionsOf(scene), {"-o", Path("b.png"), "--probe", "10,10"}));
    ASSERT_EQ(overridden.status, 0) << overridden.err;
    EXPECT_EQ(overridden.out, spelt.out);
    EXPECT_EQ(readBytes(Path("a.png")), readBytes(Path("b.png")));
}

TEST_F(SceneOption, SaveSceneWritesWhatTheOptionsDescribe) {
    const TScene scene = ThreeSources();
    const RenderRun saved = render(with(OptionsOf(scene), {"--save-scene", Path("out.volnaris")}));
    ASSERT_EQ(saved.status, 0) << saved.err;
    const SceneReadResult back = ReadSceneFile(Path("out.volnaris"));
    ASSERT_TRUE(back.scene) << back.error.message();
    TScene expected = scene;
    // The expected scene loses its title because the options that made the file had none to give.
    expected.Title.clear();
    EXPECT_EQ(*back.scene, expected);

    // From a scene with overrides: the title stays, the overridden values change.
    const std::string file = Saved(scene, "three.volnaris");
    // The status is checked first, since the result of reading the file is dereferenced below
    // without a check of its own.
    ASSERT_EQ(
        render({"--scene", file, "--frame", "5", "--save-scene", Path("again.volnaris")}).status,
        0);
    expected = scene;
    expected.Frame = 5;
    EXPECT_EQ(*ReadSceneFile(Path("again.volnaris")).scene, expected);
}

TEST_F(SceneOption, BadCombinationsAndFilesAreRefusedAndNothingIsWritten) {
    const std::string good = Saved(ThreeSources(), "good.volnaris");
    // Six empty sources, one more than the limit, in a file that is otherwise well formed.
    writeBytes(
        Path("sixth.volnaris"),
        R"({"format": "volnaris-scene", "version": 1, "sources": [{}, {}, {}, {}, {}, {}]})");
    const std::string png = Path("out.png");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--scene", good, "--source", "1,1,12,10,0", "-o", png},
         "volnaris-render: --source cannot go with --scene"},
        {{"--source", "1,1,12,10,0", "--scene", good, "-o", png},
         "--source cannot go with --scene"},
        {{"--scene", Path("sixth.volnaris"), "-o", png},
         "volnaris-render: scene \"" + Path("sixth.volnaris") +
             "\": sources: 6 sources; at most 5 are allowed"},
        {{"--scene", Path("missing.volnaris"), "-o", png}, "No such file or directory"},
        {{"--scene", folder_.path().string(), "-o", png}, "is a folder"},
        {{"--scene", good, "--select", "4", "-o", png}, "a source number in 1..3"},
        {{"--scene", good, "--frame", "10000001", "--save-scene", Path("x.volnaris"), "-o", png},
         "--save-scene: frame 10000001 cannot be kept in a scene file"},
        {{"--scene", good, "--benchmark", "2", "--save-scene", Path("x.volnaris")},
         "--benchmark writes no file"},
    };
    // Taken after the two input files are written, so they belong to the expected state and
    // whatever a refused run adds will show.
    const auto before = testing::snapshot(folder_.path());
    for (const auto& c : cases) {
        const RenderRun run = render(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // One newline means one line: a refusal must not be followed by usage text or a second
        // error.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(testing::snapshot(folder_.path()), before);
}

// Files that once crashed or hung the reader, a pipe and a device: each is bad input, told in
// one short line that sends the terminal nothing but text.
TEST(SceneFiles, FromStrangersAreBadInputInOneLine) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(VOLNARIS_FUZZ_CORPUS_DIR)) {
        files.push_back(entry.path().string());
    }
    // An empty or wrong folder would let the loop below pass without testing much, so a minimum is
    // required.
    EXPECT_GE(files.size(), 10u);
    TempFolder folder;
    const std::string pipe = (folder.path() / "pipe.volnaris").string();
    // Nobody writes to this pipe, so a reader that simply opened it and waited would hang the
    // test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    files.push_back(pipe);
    // This device has no end, so reading it until the end of the file would not finish.
    files.push_back("/dev/zero");
    const std::string png = (folder.path() / "out.png").string();
    for (const std::string& file : files) {
        const RenderRun run = render({"--scene", file, "-o", png});
        EXPECT_EQ(run.status, 2) << file;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("volnaris-render: scene \"" + file + "\"", 0), 0u) << run.err;
        // For an empty text the next check would compare npos with 0 - 1, which is the same
        // number, and pass by mistake.
        ASSERT_FALSE(run.err.empty());
        // The first control character of this set must be the last character of the text. This
        // finds a line break, an escape or a bell copied from the file into the message.
        EXPECT_EQ(run.err.find_first_of("\n\r\x1b\x07"), run.err.size() - 1) << run.err;
        // The path is quoted in the message, so its length is allowed for, with 300 characters for
        // the rest.
        EXPECT_LT(run.err.size(), file.size() + 300) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(SceneOption, AFailedSceneSaveIsAWriteFailure) {
    const RenderRun run = render(
        with(OptionsOf(ThreeSources()), {"--save-scene", Path("no-such-folder/out.volnaris")}));
    // Status 1 is a failure to write, unlike the 2 for bad input: the options were right and only
    // the saving failed.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Cannot save"), std::string::npos) << run.err;
}

TEST(Experiments, EachRendersFromTheCommandLineAsItsOptionsWould) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(VOLNARIS_EXPERIMENTS_DIR)) {
        if (entry.path().extension() == ".volnaris") {
            files.push_back(entry.path());
        }
    }
    // A directory is listed in no fixed order; sorting makes the tests and their traces run in the
    // same order everywhere.
    std::sort(files.begin(), files.end());
    EXPECT_GE(files.size(), 8u);
    const std::vector<std::uint8_t> page = readBytes(VOLNARIS_HELP_EXPERIMENTS_PAGE);
    const std::string help(page.begin(), page.end());
    TempFolder folder;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const SceneReadResult read = ReadSceneFile(file.string());
        ASSERT_TRUE(read.scene) << read.error.message();
        EXPECT_FALSE(read.scene->Title.empty());
        EXPECT_FALSE(read.scene->Description.empty());
        EXPECT_EQ(read.scene->FieldWidth, StartFieldWidth) << "made for the window's start field";
        EXPECT_EQ(read.scene->FieldHeight, StartFieldHeight);
        // Title and description must stand in the page exactly as in the scene file, on one line
        // and with the same markup around them. A change to either text has to be made in both
        // places.
        EXPECT_NE(help.find("<b>" + read.scene->Title + ".</b> " + read.scene->Description),
                  std::string::npos)
            << "the help lists the experiment with its description";

        const std::string a = (folder.path() / "a.png").string();
        const std::string b = (folder.path() / "b.png").string();
        const RenderRun fromFile = render({"--scene", file.string(), "-o", a});
        // The title is lost on the way through the options, so equal pictures also show that it
        // does not affect the rendering.
        const RenderRun spelt = render(with(OptionsOf(*read.scene), {"-o", b}));
        ASSERT_EQ(fromFile.status, 0) << fromFile.err;
        EXPECT_EQ(fromFile.out, spelt.out);
        EXPECT_EQ(readBytes(a), readBytes(b));
    }
}

}  // namespace
}  // namespace volnaris
