/*
 * Checks the scene file format in both directions: SceneText turns a TScene into text, ParseScene
 * turns text into a scene or a SceneError, and SaveSceneFile and ReadSceneFile do the same through
 * the file system. Round trips and exact texts pin down what is written. A table of BadScene rows
 * pins down what is refused, and with which problem, key path, line and message; small string
 * builders assemble its texts from one acceptable source. The last tests use real paths and check
 * that a refused or failed save leaves the disk as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FieldRenderer.h"
#include "SceneFormat.h"
#include "SceneReader.h"
#include "SceneWriter.h"
#include "TempFolder.h"

namespace volnaris {
namespace {

using testing::readBytes;
using testing::snapshot;
using testing::TempFolder;
using testing::writeBytes;

// A scene that sits on the edges of what the reader takes: five sources, the most allowed, with
// the first two at opposite ends of every source range (x and y -9999..9999, wavelength 4..30,
// amplitude 1..10, phase 0..360). A change that narrows a range makes the tests that save or parse
// this scene fail.
TScene FullScene() {
    TScene scene;
    // The quotes and the backslash are part of the title itself, so the writer has to escape them
    // and the reader has to undo it.
    scene.Title = "Пять \"источников\" \\ по краям";
    scene.Description = "Всё, что редакторы допускают: края диапазонов и отрицательный кадр.";
    scene.Sources = {MakeSource(-9999, 9999, 4, 1, 0), MakeSource(9999, -9999, 30, 10, 360),
                     MakeSource(0, 0, 16, 5, 180), MakeSource(167, 128, 23, 7, 1),
                     MakeSource(-1, 300, 29, 2, 359)};
    // Counted from 1, so this is the source at 0, 0 and neither the first nor the last. A
    // selection lost on the way would fall back to the last source, 5, and be noticed.
    scene.Selected = 3;
    scene.DampingPosition = 20;
    scene.Frame = SceneFrameRange.Min;
    scene.FieldWidth = MaxFieldWidth;
    scene.FieldHeight = 1;
    return scene;
}

// Each scene goes to text and back and must compare equal as a whole, so a field that takes part
// in the comparison but is forgotten by the writer or the reader shows up here. The scenes differ
// in which optional parts they set.
TEST(SceneFile, TextReadsBackAsTheSameScene) {
    TScene bare;
    TScene one;
    one.Sources = {MakeSource(148, 128, 12, 10, 0)};
    one.Frame = 7;
    TScene noSourcesButTitled;
    noSourcesButTitled.Title = "Пусто";
    TScene measured = FullScene();
    measured.ScreenLine = TSegment{-9999, 9999, 9999, -9999};
    // Both ends are the same point. A segment of no length is still a segment that is set, and
    // must not be dropped on writing or refused on reading.
    measured.Ruler = TSegment{10, 20, 10, 20};
    TScene rulerOnly = one;
    // A ruler without a screen line: the two are independent, and neither may need the other in
    // the file.
    rulerOnly.Ruler = TSegment{0, 0, 3, 4};
    TScene walled = FullScene();
    walled.Sources[0].Start = StartFrameRange.Min;
    // Start is optional, so a start at frame 0 is different from no start. A writer that treated
    // zero as unset would lose it, and the comparison would fail.
    walled.Sources[2].Start = 0;
    walled.Sources[2].Periods = PulsePeriodsRange.Max;
    // One period is the smallest pulse a file can state; zero in this field means that the source
    // has no pulse, and no key is written for it.
    walled.Sources[4].Periods = 1;
    walled.Wall = TWall{{-9999, 9999, 3, 3}, TWallEnd::Free};
    TScene fixedWall = one;
    fixedWall.Wall = TWall{{0, 0, 0, 1}, TWallEnd::Fixed};
    TScene absorbingWall = one;
    absorbingWall.Wall = TWall{{5, 5, 5, 5}, TWallEnd::Absorbing};
    for (const TScene& scene : {bare, one, noSourcesButTitled, FullScene(), measured, rulerOnly,
                                walled, fixedWall, absorbingWall}) {
        const std::string text = SceneText(scene);
        const SceneReadResult back = ParseScene(text, "round.volnaris");
        // The assertion has to come before the dereference below, because a refused text leaves
        // the optional scene empty. The text is printed with the error so that the line at fault
        // can be found.
        ASSERT_TRUE(back.scene) << back.error.message() << "\n" << text;
        EXPECT_EQ(*back.scene, scene) << text;
    }
}

// Fixes the layout byte for byte: the key order, one source to a line, two spaces of indent and a
// newline after the last brace. The description is empty and gets no key, while damping, frame and
// field are written even though the test never sets them.
TEST(SceneFile, WrittenLikeTheExampleOneSourceALine) {
    TScene scene;
    scene.Title = "Два источника";
    scene.Sources = {MakeSource(148, 128, 12, 10, 0), MakeSource(186, 128, 12, 10, 0)};
    scene.Selected = 2;
    EXPECT_EQ(SceneText(scene), R"({
  "format": "volnaris-scene",
  "version": 1,
  "title": "Два источника",
  "sources": [
    {"x": 148, "y": 128, "wavelength": 12, "amplitude": 10, "phase": 0},
    {"x": 186, "y": 128, "wavelength": 12, "amplitude": 10, "phase": 0}
  ],
  "selected": 2,
  "damping": 0,
  "frame": 0,
  "field": {"width": 334, "height": 256}
}
)");
}

// The writer derives the version from the content: the lowest one that knows all the keys in use.
// Here the selection is unset too, and "selected" is left out instead of being filled with a
// default.
TEST(SceneFile, TheSegmentsMakeItVersionTwo) {
    TScene scene;
    scene.Sources = {MakeSource(148, 128, 12, 10, 0)};
    scene.ScreenLine = TSegment{0, 210, 333, 210};
    scene.Ruler = TSegment{-5, 7, 40, 9999};
    EXPECT_EQ(SceneText(scene), R"({
  "format": "volnaris-scene",
  "version": 2,
  "sources": [
    {"x": 148, "y": 128, "wavelength": 12, "amplitude": 10, "phase": 0}
  ],
  "damping": 0,
  "frame": 0,
  "field": {"width": 334, "height": 256},
  "screenLine": {"x1": 0, "y1": 210, "x2": 333, "y2": 210},
  "ruler": {"x1": -5, "y1": 7, "x2": 40, "y2": 9999}
}
)");
    // The two segments are removed one at a time. The screen line alone still needs version 2;
    // only when both are gone does the text return to version 1.
    scene.Ruler.reset();
    EXPECT_NE(SceneText(scene).find("\"version\": 2"), std::string::npos);
    scene.ScreenLine.reset();
    EXPECT_NE(SceneText(scene).find("\"version\": 1"), std::string::npos);
}

TEST(SceneFile, TheWallAndTheSourcesTimingAreWrittenOnlyWhenSet) {
    TScene scene;
    scene.Sources = {MakeSource(1, 2, 12, 10, 0), MakeSource(3, 4, 16, 5, 90)};
    // One source gets only a start and the other only a pulse, which shows that each key is
    // written for its own source and without the other.
    scene.Sources[0].Start = 40;
    scene.Sources[1].Periods = 3;
    scene.Wall = TWall{{0, 200, 300, 200}, TWallEnd::Fixed};
    const std::string text = SceneText(scene);
    EXPECT_EQ(text, R"({
  "format": "volnaris-scene",
  "version": 2,
  "sources": [
    {"x": 1, "y": 2, "wavelength": 12, "amplitude": 10, "phase": 0, "start": 40},
    {"x": 3, "y": 4, "wavelength": 16, "amplitude": 5, "phase": 90, "pulse": 3}
  ],
  "damping": 0,
  "frame": 0,
  "field": {"width": 334, "height": 256},
  "wall": {"x1": 0, "y1": 200, "x2": 300, "y2": 200, "reflection": -1}
}
)");
    // Together with the text above this covers the whole mapping: Fixed is -1, Absorbing is 0 and
    // Free is 1. The closing brace in the searched text also requires the reflection to be the
    // last key of the wall.
    scene.Wall->End = TWallEnd::Free;
    EXPECT_NE(SceneText(scene).find(R"("reflection": 1})"), std::string::npos);
    scene.Wall->End = TWallEnd::Absorbing;
    EXPECT_NE(SceneText(scene).find(R"("reflection": 0})"), std::string::npos);
    // Without them the scene is version 1 again, as before.
    scene.Wall.reset();
    scene.Sources[0].Start.reset();
    // Periods is a plain number and has no reset: 0 is its unset value. It can't be written as
    // such, since the reader refuses "pulse": 0.
    scene.Sources[1].Periods = 0;
    EXPECT_EQ(SceneText(scene).find("\"start\""), std::string::npos);
    EXPECT_NE(SceneText(scene).find("\"version\": 1,"), std::string::npos);
}

// Goes the opposite way from the round trips above, from text to scene to text. It guards files
// that already exist: reading one and saving it unchanged must not reorder keys, drop a value or
// raise the version.
TEST(SceneFile, AVersionOneFileIsWrittenBackByteForByte) {
    // As the previous release wrote it: every key it knew, the optional ones too.
    const std::string text = R"({
  "format": "volnaris-scene",
  "version": 1,
  "title": "Опыт",
  "description": "Два источника.",
  "sources": [
    {"x": 152, "y": 10, "wavelength": 6, "amplitude": 10, "phase": 0},
    {"x": -182, "y": 9999, "wavelength": 30, "amplitude": 1, "phase": 360}
  ],
  "selected": 1,
  "damping": 20,
  "frame": -7,
  "field": {"width": 2048, "height": 1}
}
)";
    const SceneReadResult read = ParseScene(text, "old.volnaris");
    ASSERT_TRUE(read.scene) << read.error.message();
    // Version 1 has no keys for these two, so they have to stay unset. A default segment put in by
    // the reader would make the writer choose version 2 and change the text.
    EXPECT_FALSE(read.scene->ScreenLine);
    EXPECT_FALSE(read.scene->Ruler);
    EXPECT_EQ(SceneText(*read.scene), text);
}

// The same demand on the scenes kept in the experiments folder. They have to be in the writer's
// exact layout, so one edited by hand with other spacing or key order fails here even if it reads
// correctly.
TEST(SceneFile, EveryExperimentIsWrittenBackByteForByte) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(VOLNARIS_EXPERIMENTS_DIR)) {
        if (entry.path().extension() == ".volnaris") {
            files.push_back(entry.path());
        }
    }
    // Without a lower bound the loop below would pass on an empty or wrong folder, having compared
    // nothing. It is a minimum, so adding experiments needs no change here.
    EXPECT_GE(files.size(), 8u);
    for (const std::filesystem::path& file : files) {
        // Read as raw bytes, so that differences in line ends or a missing last newline count as
        // well.
        const std::vector<std::uint8_t> bytes = readBytes(file);
        const std::string text(bytes.begin(), bytes.end());
        const SceneReadResult read = ParseScene(text, file.string());
        ASSERT_TRUE(read.scene) << read.error.message();
        EXPECT_EQ(SceneText(*read.scene), text) << file;
    }
}

TEST(SceneFile, SavedAndReadBackGivesTheSamePictureBitForBit) {
    TempFolder folder;
    const std::string path = (folder.path() / "lesson.volnaris").string();
    TScene scene = FullScene();
    // FullScene has a field only one point high. This size gives 150 rows of 200 points, so the
    // comparison covers both directions of the picture.
    scene.FieldWidth = 200;
    scene.FieldHeight = 150;
    scene.Frame = 12345;
    scene.DampingPosition = 9;

    ASSERT_TRUE(SaveSceneFile(path, scene).ok);
    const SceneReadResult back = ReadSceneFile(path);
    ASSERT_TRUE(back.scene) << back.error.message();

    const auto original = MakeSimulation(scene);
    const auto reread = MakeSimulation(*back.scene);
    RenderField(*original);
    RenderField(*reread);
    // Comparing raw bytes asks for identical bits, where == would only ask for equal values. The
    // length of 10 limits the comparison to the leading bytes of Phase.
    EXPECT_EQ(std::memcmp(&original->Phase, &reread->Phase, 10), 0);
    EXPECT_EQ(original->MaxAmplitude, reread->MaxAmplitude);
    // Checked against the number itself and not only against each other, so that losing the
    // selection in both simulations would not pass.
    EXPECT_EQ(original->SelIndex, 3);
    EXPECT_EQ(reread->SelIndex, 3);
    for (int y = 0; y < scene.FieldHeight; ++y) {
        // Row by row and only over the field's width, so the check does not depend on how rows
        // follow one another in memory, and a failure names the first row that differs.
        ASSERT_EQ(std::memcmp(original->FieldImage.row(y), reread->FieldImage.row(y),
                              static_cast<std::size_t>(scene.FieldWidth)),
                  0)
            << "row " << y;
    }
}

// The text gives only the format, the version and the sources, which are the keys required at the
// top level. Everything else has to come from defaults.
TEST(SceneFile, OptionalKeysTakeTheWindowsDefaults) {
    const SceneReadResult read = ParseScene(
        R"({"format": "volnaris-scene", "version": 1, "sources": [
            {"x": 1, "y": 2, "wavelength": 12, "amplitude": 10, "phase": 0},
            {"x": 3, "y": 4, "wavelength": 12, "amplitude": 10, "phase": 0}]})",
        "short.volnaris");
    ASSERT_TRUE(read.scene) << read.error.message();
    EXPECT_EQ(read.scene->Title, "");
    // The reader leaves the selection empty and does not fill in a number; SelectionOf works it
    // out when asked, here 2 of two sources. Saving the scene again therefore adds no "selected"
    // key.
    EXPECT_FALSE(read.scene->Selected);
    EXPECT_EQ(SelectionOf(*read.scene), 2) << "the last source";
    EXPECT_EQ(read.scene->DampingPosition, 0);
    EXPECT_EQ(read.scene->Frame, 0);
    EXPECT_EQ(read.scene->FieldWidth, StartFieldWidth);
    EXPECT_EQ(read.scene->FieldHeight, StartFieldHeight);
}

// One refused text and what the error must say about it. The name becomes part of the test's name,
// so it has to be unique in the table and made of letters, digits or underscores.
struct BadScene {
    const char* name;
    std::string text;
    SceneProblem problem;
    // Members are joined by dots and sources counted from 1, as in sources[2].wavelength for the
    // second source. It is empty when the problem concerns the whole text and no single key.
    const char* keyPath;
    const char* inMessage;  ///< what the message must say about what is allowed
    int line = 0;
};

std::string WithSources(const std::string& sources, const std::string& more = "") {
    return R"({"format": "volnaris-scene", "version": 1, "sources": [)" + sources + "]" + more +
           "}";
}

// The 12 is the length of the replaced text, "version": 1 with its quotes and space. That exact
// spelling must be present: otherwise find gives npos and replace throws std::out_of_range.
std::string InVersion2(std::string text) {
    return text.replace(text.find("\"version\": 1"), 12, "\"version\": 2");
}

// A source that passes every check, so that a row built from it fails only for the piece it
// changes. SourceWith relies on its spacing, one blank after each colon.
const std::string Good = R"({"x": 148, "y": 128, "wavelength": 12, "amplitude": 10, "phase": 0})";

// Replaces the value of one key in Good. The 4 skips two quotes, the colon and the blank: for "x"
// the key is found at 1, the value starts at 1 + 1 + 4 = 6 and ends before the comma at 9, so 148
// is cut out. The key must be one that Good has. The value goes in as it is, so it can be quoted
// text or bring further members, as in 0, "start": 5 for the phase.
std::string SourceWith(const std::string& key, const std::string& value) {
    std::string source = Good;
    const std::size_t at = source.find("\"" + key + "\": ") + key.size() + 4;
    source.replace(at, source.find_first_of(",}", at) - at, value);
    return source;
}

class SceneFileRefuses : public ::testing::TestWithParam<BadScene> {};

// Runs once for each row. The message is only searched for the fragment about what is allowed, but
// problem, key path and line have to match exactly.
TEST_P(SceneFileRefuses, NamingThePlaceAndWhatIsAllowed) {
    const BadScene& c = GetParam();
    const SceneReadResult read = ParseScene(c.text, "bad.volnaris");
    ASSERT_FALSE(read.scene) << c.text;
    const SceneError& e = read.error;
    EXPECT_EQ(e.problem, c.problem) << e.message();
    EXPECT_EQ(e.keyPath, c.keyPath) << e.message();
    EXPECT_EQ(e.line, c.line) << e.message();
    const std::string message = e.message();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: the message opens with the name that was passed to ParseScene.
    EXPECT_EQ(message.rfind("scene \"bad.volnaris\"", 0), 0u) << message;
    EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
}

// Lists inside one another: Nested(2) is [[]]. As a title it sits inside the scene's own object,
// which counts as a level, so Nested(15) reaches the limit of 16 and is refused only for its type,
// while Nested(16) makes 17 and is refused for depth.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// Far longer than the excerpt of a key or value that a message shows, so the rows using it can
// check that the text is cut and ends in three dots.
const std::string LongKey(20000, 'k');

// One source more than the five allowed. It copies Good, so it has to stay below it: globals of
// one file are initialized in the order of their definitions.
const std::string Six = Good + "," + Good + "," + Good + "," + Good + "," + Good + "," + Good;

INSTANTIATE_TEST_SUITE_P(
    Table, SceneFileRefuses,
    ::testing::Values(
        BadScene{"BrokenJson", "{\n  \"format\": \"volnaris-scene\",\n  \"version\": 1\n  \"s\"\n}",
                 SceneProblem::Syntax, "", "not valid JSON", 4},
        BadScene{"TrailingComma", WithSources(Good + ","), SceneProblem::Syntax, "",
                 "not valid JSON", 1},
        BadScene{"BadUtf8", WithSources("", ", \"title\": \"\xff\""), SceneProblem::Syntax, "",
                 "UTF-8", 1},
        BadScene{"Empty", "", SceneProblem::Empty, "", "empty"},
        BadScene{"OnlyWhiteSpace", " \n\t\n", SceneProblem::Empty, "", "empty"},
        BadScene{"NotAnObject", "[1, 2]", SceneProblem::WrongValue, "", "a JSON object"},
        BadScene{"SixthSource", WithSources(Six), SceneProblem::TooManySources, "sources",
                 "6 sources; at most 5"},
        BadScene{"WavelengthAbove", WithSources(Good + "," + SourceWith("wavelength", "31")),
                 SceneProblem::WrongValue, "sources[2].wavelength",
                 "31 is not allowed; expected "
                 "an integer in 4..30"},
        BadScene{"XBelow", WithSources(SourceWith("x", "-10000")), SceneProblem::WrongValue,
                 "sources[1].x", "an integer in -9999..9999"},
        BadScene{"AmplitudeZero", WithSources(SourceWith("amplitude", "0")),
                 SceneProblem::WrongValue, "sources[1].amplitude", "in 1..10"},
        BadScene{"PhaseNegative", WithSources(SourceWith("phase", "-1")), SceneProblem::WrongValue,
                 "sources[1].phase", "in 0..360"},
        BadScene{"Fraction", WithSources(SourceWith("y", "12.5")), SceneProblem::WrongValue,
                 "sources[1].y", "12.5 is not allowed; expected an integer"},
        BadScene{"WholeNumberWithPoint", WithSources(SourceWith("wavelength", "12.0")),
                 SceneProblem::WrongValue, "sources[1].wavelength", "an integer"},
        BadScene{"NumberAsText", WithSources(SourceWith("amplitude", "\"10\"")),
                 SceneProblem::WrongValue, "sources[1].amplitude", "an integer"},
        BadScene{"HugeInteger", WithSources(SourceWith("x", "99999999999999999999999")),
                 SceneProblem::WrongValue, "sources[1].x", "an integer"},
        BadScene{"IntegerBeyondEveryType", WithSources(SourceWith("x", "99999999999999999999")),
                 SceneProblem::WrongValue, "sources[1].x",
                 "99999999999999999999 is not allowed; expected an integer in -9999..9999"},
        BadScene{"IntegerOf400Digits", WithSources(Good, ", \"frame\": " + std::string(400, '9')),
                 SceneProblem::WrongValue, "frame",
                 "9999999999999999999999999999999999999... is not allowed; expected an integer"},
        BadScene{"NumberBeyondADouble", WithSources(Good, ", \"damping\": 1e400"),
                 SceneProblem::WrongValue, "damping", "1e400 is not allowed; expected an integer"},
        BadScene{"NegativeBeyondADouble", WithSources(Good, ", \"selected\": -1e400"),
                 SceneProblem::WrongValue, "selected", "-1e400 is not allowed"},
        BadScene{"TinyExponent", WithSources(SourceWith("phase", "1e-400")),
                 SceneProblem::WrongValue, "sources[1].phase", "1e-400 is not allowed"},
        BadScene{"VersionAsLargeNumber",
                 R"({"format": "volnaris-scene", "version": 1e999, "sources": []})",
                 SceneProblem::WrongValue, "version", "1e999 is not allowed"},
        BadScene{"NestedAsDeepAsAllowed", WithSources("", ", \"title\": " + Nested(15)),
                 SceneProblem::WrongValue, "title", "[[[[[[[[[[[[[[[]]]]]]]]]]]]]]] is not"},
        BadScene{"NestedDeeperThanAllowed", WithSources("", ", \"title\": " + Nested(16)),
                 SceneProblem::TooDeep, "", "nested deeper than 16 levels", 1},
        BadScene{"NestedThirtyTwoThousandDeep", Nested(32000), SceneProblem::TooDeep, "",
                 "nested deeper than 16 levels", 1},
        BadScene{"HtmlAsFormat", R"({"format": "<img src=/dev/zero>", "version": 1})",
                 SceneProblem::WrongValue, "format",
                 "\"<img src=/dev/zero>\" is not allowed; expected \"volnaris-scene\""},
        BadScene{"LongUnknownKeyIsCut", WithSources(Good, ", \"" + LongKey + "\": 1"),
                 SceneProblem::UnknownKey, "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...",
                 "unknown key"},
        BadScene{"ControlCharactersOfAKeyEscaped",
                 WithSources(Good, R"(, "a\u001b]0;t\u0007\n": 1)"), SceneProblem::UnknownKey,
                 "a\\u001b]0;t\\u0007\\n", "unknown key"},
        BadScene{"RightToLeftOverrideOfAKeyEscaped", WithSources(Good, ", \"txt\u202egnp\": 1"),
                 SceneProblem::UnknownKey, "txt\\u202egnp", "unknown key"},
        BadScene{"BidiIsolateOfAValueEscaped",
                 WithSources(Good, ", \"damping\": \"\u2067x\u2069\""), SceneProblem::WrongValue,
                 "damping", "\"\\u2067x\\u2069\" is not allowed"},
        BadScene{"LongValueIsCut", WithSources(Good, ", \"damping\": \"" + LongKey + "\""),
                 SceneProblem::WrongValue, "damping",
                 "\"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk... is not allowed"},
        BadScene{"TitleWithLineSeparator", WithSources("", ", \"title\": \"a\u2028b\""),
                 SceneProblem::WrongValue, "title", "\"a\\u2028b\" is not allowed"},
        BadScene{"TitleWithParagraphSeparator",
                 WithSources("",
                             ", \"title\": \"a\xE2\x80\xA9"
                             "b\""),
                 SceneProblem::WrongValue, "title", "\"a\\u2029b\" is not allowed"},
        BadScene{"LoneSurrogate", WithSources("", R"(, "title": "\ud800")"), SceneProblem::Syntax,
                 "", "surrogate", 1},
        BadScene{"TextAfterTheScene", WithSources("") + " {}", SceneProblem::Syntax, "",
                 "after the JSON value", 1},
        BadScene{"DampingAbove", WithSources(Good, ", \"damping\": 21"), SceneProblem::WrongValue,
                 "damping", "in 0..20"},
        BadScene{"FrameBeyondTheFilesRange", WithSources(Good, ", \"frame\": 10000001"),
                 SceneProblem::WrongValue, "frame", "in -10000000..10000000"},
        BadScene{"FieldTooWide", WithSources(Good, R"(, "field": {"width": 2049, "height": 9})"),
                 SceneProblem::WrongValue, "field.width", "in 1..2048"},
        BadScene{"FieldTooHigh", WithSources(Good, R"(, "field": {"width": 9, "height": 1025})"),
                 SceneProblem::WrongValue, "field.height", "in 1..1024"},
        BadScene{"FieldWithoutHeight", WithSources(Good, R"(, "field": {"width": 20})"),
                 SceneProblem::MissingKey, "field.height", "width, height"},
        BadScene{"SelectedBeyondTheSources", WithSources(Good + "," + Good, ", \"selected\": 3"),
                 SceneProblem::WrongValue, "selected", "a source number in 1..2"},
        BadScene{"SelectedWithoutSources", WithSources("", ", \"selected\": 1"),
                 SceneProblem::WrongValue, "selected", "no sources"},
        BadScene{"UnknownKey", WithSources(Good, ", \"dampnig\": 3"), SceneProblem::UnknownKey,
                 "dampnig", "allowed here: format, version, title"},
        BadScene{"UnknownSourceKey",
                 WithSources(R"({"x": 1, "y": 2, "wavelength": 12, "amplitude": 10, "phase": 0,)"
                             R"( "colour": 3})"),
                 SceneProblem::UnknownKey, "sources[1].colour", "x, y, wavelength, amplitude"},
        BadScene{"MissingSourceKey",
                 WithSources(Good + R"(, {"x": 1, "y": 2, "wavelength": 12, "amplitude": 10})"),
                 SceneProblem::MissingKey, "sources[2].phase", "required here"},
        BadScene{"KeyTwice", WithSources(Good + "," + Good + R"(, {"x": 1, "x": 2})"),
                 SceneProblem::DuplicateKey, "sources[3].x", "given twice"},
        BadScene{"KeyTwiceApart",
                 WithSources(R"({"x": 10, "y": 2, "wavelength": 12, "amplitude": 10, "phase": 0,)"
                             R"( "x": 15})"),
                 SceneProblem::DuplicateKey, "sources[1].x", "given twice"},
        BadScene{"TopKeyTwiceApart",
                 WithSources(Good, R"(, "damping": 1, "frame": 2, "damping": 3)"),
                 SceneProblem::DuplicateKey, "damping", "given twice"},
        BadScene{"WrongFormat", R"({"format": "volnaris", "version": 1, "sources": []})",
                 SceneProblem::WrongValue, "format", "expected \"volnaris-scene\""},
        BadScene{"NoFormat", R"({"name": "x", "version": 1})", SceneProblem::MissingKey, "format",
                 "required here: format, version, sources"},
        BadScene{"NewerVersion", R"({"format": "volnaris-scene", "version": 3, "lenses": []})",
                 SceneProblem::WrongValue, "version",
                 "3 is not allowed; expected 1 or 2, the versions this program reads"},
        BadScene{"VersionZero", R"({"format": "volnaris-scene", "version": 0, "sources": []})",
                 SceneProblem::WrongValue, "version", "0 is not allowed; expected 1 or 2"},
        BadScene{"ScreenLineInVersionOne",
                 WithSources(Good, R"(, "screenLine": {"x1": 0, "y1": 0, "x2": 9, "y2": 9})"),
                 SceneProblem::UnknownKey, "screenLine", "allowed here: format, version"},
        BadScene{
            "RulerEndBeyondTheCoordinates",
            InVersion2(WithSources(Good, R"(, "ruler": {"x1": 0, "y1": 0, "x2": 10000, "y2": 9})")),
            SceneProblem::WrongValue, "ruler.x2",
            "10000 is not allowed; expected an integer in -9999..9999"},
        BadScene{
            "ScreenLineEndAsFraction",
            InVersion2(WithSources(Good,
                                   R"(, "screenLine": {"x1": 0, "y1": 0.5, "x2": 1, "y2": 9})")),
            SceneProblem::WrongValue, "screenLine.y1", "an integer in -9999..9999"},
        BadScene{"ScreenLineAsAList",
                 InVersion2(WithSources(Good, R"(, "screenLine": [0, 0, 9, 9])")),
                 SceneProblem::WrongValue, "screenLine", "a JSON object"},
        BadScene{"ScreenLineWithoutAnEnd",
                 InVersion2(WithSources(Good, R"(, "screenLine": {"x1": 0, "y1": 0, "x2": 9})")),
                 SceneProblem::MissingKey, "screenLine.y2", "required here: x1, y1, x2, y2"},
        BadScene{"UnknownRulerKey",
                 InVersion2(WithSources(
                     Good, R"(, "ruler": {"x1": 0, "y1": 0, "x2": 9, "y2": 9, "ticks": 1})")),
                 SceneProblem::UnknownKey, "ruler.ticks", "allowed here: x1, y1, x2, y2"},
        BadScene{
            "RulerKeyTwice",
            InVersion2(WithSources(Good,
                                   R"(, "ruler": {"x1": 0, "y1": 0, "x2": 9, "y2": 9, "x1": 3})")),
            SceneProblem::DuplicateKey, "ruler.x1", "given twice"},
        BadScene{"UnknownKeyInVersionTwo", InVersion2(WithSources(Good, R"(, "lenses": [])")),
                 SceneProblem::UnknownKey, "lenses", "field, screenLine, ruler, wall"},
        BadScene{
            "WallInVersionOne",
            WithSources(Good, R"(, "wall": {"x1": 0, "y1": 0, "x2": 9, "y2": 9, "reflection": 1})"),
            SceneProblem::UnknownKey, "wall", "allowed here: format, version"},
        BadScene{"SourceStartInVersionOne", WithSources(SourceWith("phase", "0, \"start\": 5")),
                 SceneProblem::UnknownKey, "sources[1].start",
                 "allowed here: x, y, wavelength, amplitude, phase"},
        BadScene{"SourceStartBeyondItsRange",
                 InVersion2(WithSources(SourceWith("phase", "0, \"start\": 10000001"))),
                 SceneProblem::WrongValue, "sources[1].start",
                 "10000001 is not allowed; expected an integer in -10000000..10000000"},
        BadScene{"PulseOfNoPeriods",
                 InVersion2(WithSources(Good + "," + SourceWith("phase", "0, \"pulse\": 0"))),
                 SceneProblem::WrongValue, "sources[2].pulse", "an integer in 1..1000"},
        BadScene{"UnknownSourceKeyInVersionTwo",
                 InVersion2(WithSources(SourceWith("phase", "0, \"stop\": 5"))),
                 SceneProblem::UnknownKey, "sources[1].stop",
                 "allowed here: x, y, wavelength, amplitude, phase, start, pulse"},
        BadScene{"WallReflectionBeyondItsRange",
                 InVersion2(WithSources(
                     Good, R"(, "wall": {"x1": 0, "y1": 0, "x2": 9, "y2": 9, "reflection": 2})")),
                 SceneProblem::WrongValue, "wall.reflection", "an integer in -1..1"},
        BadScene{"WallWithoutItsReflection",
                 InVersion2(WithSources(Good, R"(, "wall": {"x1": 0, "y1": 0, "x2": 9, "y2": 9})")),
                 SceneProblem::MissingKey, "wall.reflection",
                 "required here: x1, y1, x2, y2, reflection"},
        BadScene{
            "WallEndBeyondTheCoordinates",
            InVersion2(WithSources(
                Good, R"(, "wall": {"x1": 0, "y1": -10000, "x2": 9, "y2": 9, "reflection": 1})")),
            SceneProblem::WrongValue, "wall.y1", "an integer in -9999..9999"},
        BadScene{"SourcesNotAList", R"({"format": "volnaris-scene", "version": 1, "sources": {}})",
                 SceneProblem::WrongValue, "sources", "a JSON array"},
        BadScene{"TitleOnTwoLines", WithSources("", R"(, "title": "Два\nисточника")"),
                 SceneProblem::WrongValue, "title", "without control characters"},
        BadScene{"DescriptionTooLong",
                 WithSources("", ", \"description\": \"" + std::string(1001, 'a') + "\""),
                 SceneProblem::WrongValue, "description", "at most 1000 characters"}),
    [](const ::testing::TestParamInfo<BadScene>& param) { return std::string(param.param.name); });

// The three bytes in front are the UTF-8 byte order mark, which has to be skipped and not reported
// as a syntax error. The frame is the lowest one allowed, so the range includes its end.
TEST(SceneFile, ReadsAByteOrderMarkAndKeepsNumbersAsWritten) {
    const SceneReadResult read =
        ParseScene("\xEF\xBB\xBF" + WithSources(SourceWith("x", "-0"), ", \"frame\": -10000000"),
                   "bom.volnaris");
    ASSERT_TRUE(read.scene) << read.error.message();
    // Minus zero is valid JSON and counts as an integer here, giving plain 0, unlike 12.0, which
    // the table expects to be refused.
    EXPECT_EQ(read.scene->Sources.at(0).X, 0);
    EXPECT_EQ(read.scene->Frame, -10000000);
}

TEST(SceneFile, CountsTitleLengthInCharactersNotBytes) {
    std::string title;
    // Each of these letters takes two bytes in UTF-8, so the title has twice as many bytes as the
    // limit has characters. A limit on bytes would refuse it; one letter more must be refused.
    for (int i = 0; i < MaxSceneTitleLength; ++i) {
        title += "ж";
    }
    EXPECT_TRUE(ParseScene(WithSources("", ", \"title\": \"" + title + "\""), "t").scene);
    EXPECT_FALSE(ParseScene(WithSources("", ", \"title\": \"" + title + "ж\""), "t").scene);
}

TEST(SceneFile, RefusesFilesThatAreNoSceneText) {
    TempFolder folder;
    const std::string big = (folder.path() / "big.volnaris").string();
    // WithSources closes its object inside the title, which is still open at that point; the quote
    // and brace added here end the string and the object. The result is well-formed JSON, and the
    // padding alone is as long as the limit, so the refusal must come from the size and not from
    // syntax.
    writeBytes(big,
               WithSources(Good, ", \"title\": \"" + std::string(MaxSceneFileBytes, ' ')) + "\"}");
    const std::string fifo = (folder.path() / "pipe.volnaris").string();
    // The owner may read the pipe, so it is refused for its kind and not for its permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        SceneProblem problem;
        const char* inMessage;
    } cases[] = {
        {folder.path().string(), SceneProblem::Folder, "is a folder"},
        {(folder.path() / "missing.volnaris").string(), SceneProblem::CannotRead,
         "cannot read it: No such file or directory"},
        {big, SceneProblem::TooLarge, "larger than 65536 bytes"},
        // Opening either for reading would wait for a writer, or read without end.
        {fifo, SceneProblem::NotAFile, "is not a regular file"},
        {"/dev/zero", SceneProblem::NotAFile, "is not a regular file"},
    };
    for (const auto& c : cases) {
        const SceneReadResult read = ReadSceneFile(c.path);
        ASSERT_FALSE(read.scene) << c.path;
        EXPECT_EQ(read.error.problem, c.problem) << read.error.message();
        // Compares the whole message: the path exactly as it was passed in, then the problem text,
        // with nothing between them.
        EXPECT_EQ(read.error.message(), "scene \"" + c.path + "\": " + read.error.problemText());
        EXPECT_NE(read.error.message().find(c.inMessage), std::string::npos)
            << read.error.message();
    }
}

// A text the reader would refuse is not changed into one it takes: the save says no instead.
TEST(SceneFile, ATextThatCannotBeReadBackIsNotSaved) {
    // The expected fragments are the reader's own wording, with the key and the escaped value, as
    // in the table above. In the separator row the hex escape ends because "s" is no hex digit;
    // before a letter from a to f the literal would have to be split in two.
    const struct {
        const char* title;
        const char* description;
        const char* inMessage;
    } cases[] = {
        {"not UTF-8 \xff", "", "not valid JSON"},
        {"on two\nlines", "", "title: \"on two\\nlines\" is not allowed"},
        {"", "a line\xE2\x80\xA8separator", "description: \"a line\\u2028separator\""},
        {"delete \x7f", "", "title: \"delete \\u007f\" is not allowed"},
    };
    TempFolder folder;
    const std::string path = (folder.path() / "lesson.volnaris").string();
    for (const auto& c : cases) {
        // A fresh scene for each case, acceptable apart from the two texts, so that nothing but
        // the title or the description can cause the refusal.
        TScene scene = FullScene();
        scene.Title = c.title;
        scene.Description = c.description;
        const WriteResult refused = SaveSceneFile(path, scene);
        EXPECT_FALSE(refused.ok) << c.title;
        EXPECT_NE(refused.message().find(c.inMessage), std::string::npos) << refused.message();
        // All cases share one path, so this also fails if an earlier case left a file behind.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(SceneFile, AFailedSaveLeavesTheEarlierFileWhole) {
    TempFolder folder;
    const std::string path = (folder.path() / "lesson.volnaris").string();
    writeBytes(path, "earlier scene");
    // Taken once and compared after both attempts below, so neither may change the earlier file or
    // leave anything else that the snapshot records.
    const auto before = snapshot(folder.path());

    TScene unreadable = FullScene();
    // One past the upper end, 10000001. The scene itself is at fault here, so the save has to be
    // refused before the earlier file is touched.
    unreadable.Frame = SceneFrameRange.Max + 1;
    const WriteResult refused = SaveSceneFile(path, unreadable);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message().find("frame: 10000001 is not allowed"), std::string::npos)
        << refused.message();

    // This time the scene is fine and the file system says no: the path uses the regular file
    // lesson.volnaris as if it were a folder.
    const WriteResult failed =
        SaveSceneFile((folder.path() / "lesson.volnaris" / "x.volnaris").string(), FullScene());
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(snapshot(folder.path()), before);
}

}  // namespace
}  // namespace volnaris
