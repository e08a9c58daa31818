/*
 * Holds the colour picture that render writes for --marks against the one MarkedPicture composes
 * in this process from the same scene, pixel for pixel. A test writes a PNG into its own
 * TempFolder, reads it back with QImage and builds the expected picture from a rendered state and
 * a TMarks. A GuiForMarks must be alive while expected pictures are made, because they contain
 * text. Both sides are converted to RGB32 first, since QImage equality also requires equal
 * formats.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "AmplitudeMap.h"
#include "FieldRenderer.h"
#include "GuiForMarks.h"
#include "RenderRun.h"
#include "Scene.h"
#include "SceneWriter.h"
#include "TempFolder.h"
#include "ThreeSourceScene.h"
#include "VisibleField.h"
#include "marks/Marks.h"
#include "marks/PictureCaption.h"

namespace volnaris {
namespace {

using testing::render;
using testing::RenderRun;
using testing::TempFolder;
using testing::with;

// The three sources with the pair in antiphase, undamped, the first selected, seven frames on.
TScene AntiphaseScene() {
    TScene scene = testing::ThreeSourceScene();
    // Sources counts from zero while Selected counts from one: this turns the second source by
    // half a period, and the first stays selected.
    scene.Sources[1].Phi = 180;
    scene.Selected = 1;
    scene.DampingPosition = 0;
    scene.Frame = 7;
    return scene;
}

const std::vector<std::string> Sources = testing::OptionsOf(AntiphaseScene());

TEST(MarksOption, WritesTheColourPictureTheWindowDrawsOverEitherView) {
    const GuiForMarks gui;  // for the expected pictures' text
    const auto state = testing::RenderedScene(AntiphaseScene());
    GrayImage map(state->FieldWidth, state->FieldHeight);
    RenderAmplitudeMap(*state, map);
    // These values must mirror the --section and --ruler arguments below. The command lists its
    // marks in another order than these fields, so equal pictures also show that the order of the
    // list does not matter.
    const TMarks marks = {.TheoryLines = true,
                          .ScreenLine = TSegment{5, 190, 230, 150},
                          .Ruler = TSegment{20, 30, 50, 70},
                          .Sources = true,
                          .Wall = std::nullopt};
    struct Case {
        std::string view;
        GrayView picture;
    };
    for (const Case& c :
         {Case{"displacement", VisibleField(*state)}, Case{"amplitude", GrayView::of(map)}}) {
        SCOPED_TRACE(c.view);
        TempFolder folder;
        const std::string png = folder.path() / "marked.png";
        const RenderRun run = render(
            with(Sources, {"--view", c.view, "--marks", "ruler,sources,section,lines", "--ruler",
                           "20,30,50,70", "--section", "5,190,230,150", "-o", png}));
        ASSERT_EQ(run.status, ExitOk) << run.err;
        const QImage written = QImage(QString::fromStdString(png), "PNG");
        ASSERT_FALSE(written.isNull());
        EXPECT_FALSE(written.isGrayscale());
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
                  MarkedPicture(c.picture, *state, marks, QString()));
        // Without the marks the same run writes the gray picture they were drawn over.
        const QImage plain = MarkedPicture(c.picture, *state, {}, QString())
                                 .convertToFormat(QImage::Format_Grayscale8);
        // Guards against marks that are missing on both sides, which the comparison above would
        // accept.
        EXPECT_NE(written.convertToFormat(QImage::Format_Grayscale8), plain);
    }
}

TEST(MarksOption, AnyMarksShowTheWallAsTheWindowDrawsIt) {
    const GuiForMarks gui;
    TScene scene = AntiphaseScene();
    // The wall enters the run through the scene's options and is not named in --marks, which asks
    // for the sources alone.
    scene.Wall = TWall{TSegment{0, 150, 10, 160}, TWallEnd::Free};
    const auto state = testing::RenderedScene(scene);
    TempFolder folder;
    const std::string png = folder.path() / "walled.png";
    const RenderRun run =
        render(with(testing::OptionsOf(scene), {"--marks", "sources", "-o", png}));
    ASSERT_EQ(run.status, ExitOk) << run.err;
    TMarks marks;
    marks.Sources = true;
    marks.Wall = scene.Wall;
    const QImage written = QImage(QString::fromStdString(png), "PNG");
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              MarkedPicture(VisibleField(*state), *state, marks, QString()));
    // Taking the wall out of the expectation must break the equality, which proves that the wall
    // really changes pixels in this scene.
    marks.Wall.reset();
    EXPECT_NE(written.convertToFormat(QImage::Format_RGB32),
              MarkedPicture(VisibleField(*state), *state, marks, QString()));
}

TEST(MarksOption, WritesTheScenesTitleAndTheScaleUnderTheField) {
    const GuiForMarks gui;
    TempFolder folder;
    const std::string sceneFile = folder.path() / "young.volnaris";
    const std::string png = folder.path() / "young.png";
    // A title with quotes and markup: it is written as it is, elided where it is too long.
    const std::string title =
        "Опыт Юнга <b>\"на листок\"</b> и ещё много слов, чтобы не уместиться";
    TScene scene;
    scene.Title = title;
    scene.Sources = {MakeSource(85, 10, 6, 10, 0), MakeSource(115, 10, 6, 10, 0)};
    scene.Selected = 2;
    scene.FieldWidth = 200;
    scene.FieldHeight = 150;
    ASSERT_TRUE(SaveSceneFile(sceneFile, scene).ok);

    const RenderRun run = render({"--scene", sceneFile, "--marks", "lines", "-o", png});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    const QImage written = QImage(QString::fromStdString(png), "PNG");
    // Built by hand from the scene that was saved, so the expected picture does not depend on
    // reading the file back. RenderField has to fill the state before VisibleField is taken from
    // it.
    auto state = MakeSimulation(scene);
    RenderField(*state);
    const QString caption = QString::fromStdString(title);
    // The caption is added below the 150 rows of the field, so it makes the picture taller and
    // covers nothing.
    EXPECT_EQ(written.height(), 150 + CaptionHeight(*state, caption));
    EXPECT_GT(CaptionHeight(*state, caption), CaptionHeight(*state, QString()));
    TMarks lines;
    lines.TheoryLines = true;
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              MarkedPicture(VisibleField(*state), *state, lines, caption));
}

}  // namespace
}  // namespace volnaris
