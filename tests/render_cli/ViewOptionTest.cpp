/*
 * Checks what --view changes and what it leaves alone, using two sources whose interference is
 * easy to work out by hand. Pictures are read back through readPicture and compared with known
 * pixels, with a map rendered in the test, or with one another. The printed output is compared
 * too, since the probe has to answer the same whichever view is drawn.
 */
#include <gtest/gtest.h>

#include "AmplitudeMap.h"
#include "PngReader.h"
#include "RenderRun.h"
#include "Scene.h"
#include "TempFolder.h"

namespace volnaris {
namespace {

using testing::readBytes;
using testing::render;
using testing::RenderRun;
using testing::TempFolder;
using testing::with;

// Two in-phase sources 40 px apart, λ 12: the bisector is x = 120; at (123, 100) their paths
// differ by half a wave.
const std::vector<std::string> InPhasePair = {
    "--size",          "240x200",  "--damping",       "4",       "--source",
    "100,100,12,10,0", "--source", "140,100,12,10,0", "--frame", "7"};

// EXPECT is used because the fatal ASSERT macros need a function returning void. A decoding error
// is reported but the picture is still returned, so callers check its size before indexing.
testing::DecodedPng readPicture(const std::string& path) {
    testing::DecodedPng png = testing::readGrayPng(readBytes(path));
    EXPECT_EQ(png.error, "");
    return png;
}

TEST(ViewOption, AmplitudeDrawsTheSteadyMapOfTheSameSources) {
    TempFolder folder;
    const std::string path = folder.path() / "map.png";
    const RenderRun run = render(with(InPhasePair, {"--view", "amplitude", "-o", path}));
    ASSERT_EQ(run.status, ExitOk) << run.err;
    const testing::DecodedPng png = readPicture(path);
    ASSERT_EQ(png.width, 240u);
    ASSERT_EQ(png.height, 200u);
    // Damped, the nearer wave is a little stronger and leaves a trace of motion.
    EXPECT_LE(png.pixels[100 * 240 + 123], 1);
    // At (120, 100) both paths are 20 px, so the waves arrive in step and the pixel is near white.
    // At (123, 100) the paths are 23 and 17 px, half of the wavelength 12 apart.
    EXPECT_GT(png.pixels[100 * 240 + 120], 250);

    // The same setup as InPhasePair, written in code; change both together. The frame is left out
    // although the options pass 7, because the map is expected not to depend on it.
    TScene scene;
    scene.Sources = {MakeSource(100, 100, 12, 10, 0), MakeSource(140, 100, 12, 10, 0)};
    scene.DampingPosition = 4;
    scene.FieldWidth = 240;
    scene.FieldHeight = 200;
    const auto state = MakeSimulation(scene);
    GrayImage map(240, 200);
    RenderAmplitudeMap(*state, map);
    EXPECT_EQ(png.pixels, std::vector<std::uint8_t>(map.data(), map.data() + 240 * 200));
    // rfind with position 0 can match only at the start, so this asks whether the output begins
    // with that line.
    EXPECT_EQ(run.out.rfind("max_amplitude " + std::to_string(state->MaxAmplitude) + "\n", 0), 0u);
}

TEST(ViewOption, DisplacementIsTheDefaultAndTheProbeReadsTheFrameInEitherView) {
    TempFolder folder;
    const std::string plain = folder.path() / "plain.png";
    const std::string named = folder.path() / "named.png";
    const std::string map = folder.path() / "map.png";
    const RenderRun a = render(with(InPhasePair, {"-o", plain, "--probe", "30,40"}));
    const RenderRun b =
        render(with(InPhasePair, {"--view", "displacement", "-o", named, "--probe", "30,40"}));
    const RenderRun c =
        render(with(InPhasePair, {"--view", "amplitude", "-o", map, "--probe", "30,40"}));
    ASSERT_EQ(a.status, ExitOk) << a.err;
    ASSERT_EQ(b.status, ExitOk) << b.err;
    ASSERT_EQ(c.status, ExitOk) << c.err;
    EXPECT_EQ(readBytes(plain), readBytes(named));
    // Shows that the view option takes effect; otherwise the equal probe outputs below would prove
    // little.
    EXPECT_NE(readPicture(plain).pixels, readPicture(map).pixels);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.out, c.out);
}

}  // namespace
}  // namespace volnaris
