/*
 * Checks how a scene is shifted when the field changes size. KeepInView gets the scene with the
 * old and new sizes and returns a shift with two fit flags; the tests apply that shift through
 * Shifted and measure the result with ExperimentExtent and InField. The remaining tests pin the
 * coordinate limit of 9999 and what each extent covers.
 */
#include <gtest/gtest.h>

#include "SceneInView.h"

namespace volnaris {
namespace {

/** Young's slits as opened into a 820 × 600 field: centred across, not down. */
TScene Young() {
    TScene scene;
    scene.Sources = {MakeSource(395, 182, 6, 10, 0), MakeSource(425, 182, 6, 10, 0)};
    scene.ScreenLine = TSegment{243, 382, 576, 382};
    return scene;
}

// The old size matters because a scene that was centred before the zoom is centred again, while
// one off-centre but still inside stays put.
struct ZoomCase {
    const char* name;
    TScene scene;
    int oldWidth, oldHeight, width, height;
    TViewShift expected;
};

TEST(SceneInView, AZoomKeepsTheSceneInView) {
    TScene corner;
    corner.Sources = {MakeSource(60, 50, 9, 7, 30), MakeSource(120, 80, 13, 10, 0)};
    TScene wide;
    wide.Sources = {MakeSource(10, 100, 9, 7, 30), MakeSource(790, 100, 9, 7, 30)};
    TScene segmentsOnly;
    segmentsOnly.Ruler = TSegment{500, 500, 540, 520};
    // In the x2 case the scene spans columns 243 to 576, 334 in all: (410 - 334) / 2 = 38, and 38
    // - 243 = -205. Its 201 rows give a top of 49, and 49 - 182 = -133. At x3 the sources alone
    // are centred: 31 columns start at 121, and 121 - 395 = -274; the screen line then lands on
    // row 299, below the field.
    const ZoomCase cases[] = {
        {"still inside and off-centre: left where it is", corner, 334, 256, 167, 128, {}},
        // Across it was centred (243 + 576 = 819): centred again; down it leaves the field.
        {"x2: all of it fits, centred", Young(), 820, 600, 410, 300, {-205, -133, true, true}},
        // 201 rows do not fit in 200: the sources go to the middle, the line falls off.
        {"x3: the line does not fit, the sources are centred",
         Young(),
         820,
         600,
         273,
         200,
         {-274, -83, true, false}},
        {"back to x1: centred again",
         Shifted(Young(), -205, -133),
         410,
         300,
         820,
         600,
         {205, 150, true, true}},
        {"sources wider than the field", wide, 820, 600, 273, 200, {-264, 0, false, false}},
        {"segments alone", segmentsOnly, 820, 600, 273, 200, {-384, -411, true, true}},
        {"nothing to keep", TScene{}, 820, 600, 273, 200, {}},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TViewShift got = KeepInView(c.scene, c.oldWidth, c.oldHeight, c.width, c.height);
        EXPECT_EQ(got.Dx, c.expected.Dx);
        EXPECT_EQ(got.Dy, c.expected.Dy);
        EXPECT_EQ(got.SourcesFit, c.expected.SourcesFit);
        EXPECT_EQ(got.AllFit, c.expected.AllFit);
        // What it promises holds for the moved scene.
        if (const auto extent = ExperimentExtent(Shifted(c.scene, got.Dx, got.Dy))) {
            // This ties AllFit to the moved scene itself instead of the table. A scene without
            // sources or segments has no extent and skips the check.
            EXPECT_EQ(InField(*extent, c.width, c.height), got.AllFit);
        }
    }
}

TEST(SceneInView, CoordinatesStayInTheirRange) {
    TScene scene;
    scene.Sources = {MakeSource(-9999, -9999, 9, 7, 30), MakeSource(-9000, -9500, 9, 7, 30)};
    const TViewShift shift = KeepInView(scene, 100, 100, 20000, 20000);
    // Centring 1000 columns in 20000 would ask for a shift of 9500 + 9999 = 19499, but the source
    // at -9000 can move only 18999 before it reaches 9999. The whole scene takes the smaller
    // shift.
    EXPECT_EQ(shift.Dx, 18999);  // the right end reaches 9999
    const TScene moved = Shifted(scene, shift.Dx, shift.Dy);
    EXPECT_EQ(moved.Sources[1].X, 9999);
    EXPECT_LE(moved.Sources[1].Y, 9999);
}

TEST(SceneInView, ExtentHoldsSourcesAndBothSegmentsEnds) {
    TScene scene = Young();
    scene.Ruler = TSegment{600, 10, 610, 20};
    // The left and bottom edges come from the screen line, the top and right edges from the ruler;
    // the sources lie inside. SourcesExtent ignores both segments.
    EXPECT_EQ(ExperimentExtent(scene), (TExtent{243, 10, 610, 382}));
    EXPECT_EQ(SourcesExtent(scene), (TExtent{395, 182, 425, 182}));
    EXPECT_EQ(ExperimentExtent(TScene{}), std::nullopt);
}

}  // namespace
}  // namespace volnaris
