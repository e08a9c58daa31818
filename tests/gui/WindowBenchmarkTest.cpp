/*
 * Parses a benchmark command line into a scene, enters it into a TMainForm with EnterScene, and
 * compares the sources in the form's simulation state with those given.
 */
#include "WindowBenchmark.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "Unit_mainwin.h"
#include "WindowOptions.h"

namespace volnaris {
namespace {

// The benchmark must time the scene it was given: a source's start and pulse entered with the
// rest, not dropped by the editors.
TEST(WindowBenchmark, EntersEachSourceWithItsStartAndPulse) {
    int argc = 1;
    char name[] = "test_gui";
    char* argv[] = {name, nullptr};
    // Qt needs the application object before the first widget; as the earlier local it also
    // outlives the form.
    QApplication app(argc, argv);
    const WindowParse parsed =
        ParseWindowArgs({"--benchmark", "5", "--source", "100,100,12,10,0,50,2", "--source",
                         "200,120,17,6,90", "--source", "150,60,9,3,45,-40", "--damping", "5"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    const TScene& scene = parsed.options->scene;

    TMainForm form;
    EnterScene(form, scene);

    const TSimulationState& state = form.State();
    ASSERT_EQ(state.SourceCount, 3);
    for (int i = 0; i < 3; ++i) {
        // The state's table counts sources from 1, the scene's vector from 0.
        const TSource& entered = state.Sources[static_cast<std::size_t>(i + 1)];
        const TSource& given = scene.Sources[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(entered.X, given.X);
        EXPECT_EQ(entered.Len, given.Len);
        EXPECT_EQ(entered.Phi, given.Phi);
        EXPECT_EQ(entered.Start, given.Start);
        EXPECT_EQ(entered.Periods, given.Periods);
    }
    // Both sides of the loop come from one parse, so a start lost by the parser would pass it;
    // these literals tie the state to the command line.
    EXPECT_EQ(state.Sources[1].Start, 50);
    EXPECT_EQ(state.Sources[1].Periods, 2);
    EXPECT_FALSE(state.Sources[2].Start.has_value());
    EXPECT_EQ(state.Sources[3].Start, -40);
}

}  // namespace
}  // namespace volnaris
