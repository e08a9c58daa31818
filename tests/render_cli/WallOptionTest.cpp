/*
 * Checks that a wall and the timing of sources survive the way from options to rendered grid, and
 * from a saved scene file back into a scene. WalledScene supplies the setup, which the tests pass
 * to the program as options and also use directly. Grids written by the program are compared with
 * a reference rendering in the test or with a second run that spells the same scene differently.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FieldRenderer.h"
#include "RenderRun.h"
#include "Scene.h"
#include "SceneReader.h"
#include "TempFolder.h"

namespace volnaris {
namespace {

using testing::OptionsOf;
using testing::readBytes;
using testing::render;
using testing::RenderRun;
using testing::TempFolder;
using testing::with;

/** A switched-on source, a pulse and a fixed wall across the field. */
TScene WalledScene() {
    TScene scene;
    scene.FieldWidth = 160;
    scene.FieldHeight = 120;
    // Frame 90 lies after both Start values, 10 and 20, so both sources have been switched on by
    // then.
    scene.Frame = 90;
    scene.DampingPosition = 3;
    scene.Sources = {MakeSource(50, 40, 12, 10, 0), MakeSource(110, 60, 16, 8, 90)};
    scene.Sources[0].Start = 10;
    scene.Sources[1].Start = 20;
    scene.Sources[1].Periods = 2;
    // The wall runs from x = 0 to x = 159, the full width, and both sources lie above it. That is
    // why the cells below can be expected to stay at rest.
    scene.Wall = TWall{{0, 100, 159, 90}, TWallEnd::Fixed};
    return scene;
}

// Joins two bytes to a signed cell, low byte first; the bytes 0xFE 0xFF become -2.
std::vector<std::int16_t> GridOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::int16_t> cells(bytes.size() / 2);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return cells;
}

TEST(WallOption, TheGridIsTheReferenceOfTheSceneTheOptionsSpell) {
    TempFolder folder;
    const std::string grid = (folder.path() / "field.grid").string();
    const TScene scene = WalledScene();
    const RenderRun run = render(with(OptionsOf(scene), {"--grid", grid}));
    ASSERT_EQ(run.status, 0) << run.err;

    auto state = MakeSimulation(scene);
    // Has to run before AmpGrid is read below, as it renders the values the file is compared with.
    RenderFieldReference(*state);
    const std::vector<std::int16_t> cells = GridOf(readBytes(grid));
    // Guards the indexing in the loops: 160 * 120 cells, 38400 bytes in the file.
    ASSERT_EQ(cells.size(), 160u * 120u);
    int beyond = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            const std::int16_t cell = cells[static_cast<std::size_t>(y) * 160 + x];
            ASSERT_EQ(cell, state->AmpGrid(x, y)) << x << "," << y;
            // Beyond the line from (0, 100) to (159, 90) the medium rests.
            if (159 * (y - 100) + 10 * x > 0) {
                ASSERT_EQ(cell, 0);
                ++beyond;
            }
        }
    }
    // Each column has at least 19 cells beyond the line, so the zero check is known to have
    // covered a real area.
    EXPECT_GT(beyond, 160 * 15);
    EXPECT_EQ(run.out, "max_amplitude " + std::to_string(state->MaxAmplitude) + "\n");
}

TEST(WallOption, SavedSceneKeepsTheWallAndTheTiming) {
    TempFolder folder;
    const std::string file = (folder.path() / "walled.volnaris").string();
    const TScene scene = WalledScene();
    ASSERT_EQ(render(with(OptionsOf(scene), {"--save-scene", file})).status, 0);
    const SceneReadResult back = ReadSceneFile(file);
    ASSERT_TRUE(back.scene) << back.error.message();
    TScene expected = scene;
    // WalledScene does not set the selection, and the scene read back has 2; all else must come
    // back equal.
    expected.Selected = 2;
    EXPECT_EQ(*back.scene, expected);

    // --wall over a scene file replaces its wall.
    const std::string a = (folder.path() / "a.grid").string();
    const std::string b = (folder.path() / "b.grid").string();
    ASSERT_EQ(render({"--scene", file, "--wall", "0,50,1,50,free", "--grid", a}).status, 0);
    // The expected grid comes from a run without a scene file, with the new wall among its
    // options, so equal bytes mean nothing of the old wall remains.
    TScene free = expected;
    free.Wall = TWall{{0, 50, 1, 50}, TWallEnd::Free};
    ASSERT_EQ(render(with(OptionsOf(free), {"--grid", b})).status, 0);
    EXPECT_EQ(readBytes(a), readBytes(b));
}

}  // namespace
}  // namespace volnaris
