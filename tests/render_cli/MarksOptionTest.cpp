#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "AmplitudeMap.h"
#include "FieldRenderer.h"
#include "GuiForMarks.h"
#include "RenderRun.h"
#include "Scene.h"
#include "TempFolder.h"
#include "VisibleField.h"
#include "marks/Marks.h"

namespace volnaris {
namespace {

using testing::render;
using testing::RenderRun;
using testing::TempFolder;
using testing::with;

// An antiphase pair of one wavelength and a third source of another, the first selected.
const std::vector<std::string> Sources = {
    "--size",        "240x200",  "--frame",          "7",        "--select",       "1", "--source",
    "80,90,12,10,0", "--source", "150,110,12,7,180", "--source", "200,20,17,4,200"};

std::unique_ptr<TSimulationState> SameScene() {
    TScene scene;
    scene.Sources = {MakeSource(80, 90, 12, 10, 0), MakeSource(150, 110, 12, 7, 180),
                     MakeSource(200, 20, 17, 4, 200)};
    scene.Selected = 1;
    scene.Frame = 7;
    scene.FieldWidth = 240;
    scene.FieldHeight = 200;
    auto state = MakeSimulation(scene);
    RenderField(*state);
    return state;
}

TEST(MarksOption, WritesTheColourPictureTheWindowDrawsOverEitherView) {
    const GuiForMarks gui;  // for the expected pictures' text
    const auto state = SameScene();
    GrayImage map(state->FieldWidth, state->FieldHeight);
    RenderAmplitudeMap(*state, map);
    const TMarks marks = {.TheoryLines = true,
                          .ScreenLine = TSegment{5, 190, 230, 150},
                          .Ruler = TSegment{20, 30, 50, 70},
                          .Sources = true};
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
                  MarkedPicture(c.picture, *state, marks));
        // Without the marks the same run writes the gray picture they were drawn over.
        const QImage plain =
            MarkedPicture(c.picture, *state, {}).convertToFormat(QImage::Format_Grayscale8);
        EXPECT_NE(written.convertToFormat(QImage::Format_Grayscale8), plain);
    }
}

}  // namespace
}  // namespace volnaris
