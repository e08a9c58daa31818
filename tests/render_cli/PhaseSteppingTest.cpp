/*
 * Checks that StepToFrame, which moves in chunks, ends on exactly the phase that StepFrames
 * reaches, and that its progress output and cancelling work between chunks. Phases are compared as
 * raw bits, so a difference in the last rounding fails too.
 */
#include "PhaseStepping.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "PhaseClock.h"
#include "Scene.h"

namespace volnaris {
namespace {

/** The phase as the bits of its extended-precision value. */
std::string bitsOf(long double phase) {
    // Ten bytes hold an x87 extended value. The padding behind them in a long double has no
    // defined content and could make equal phases look different.
    unsigned char bytes[10];
    std::memcpy(bytes, &phase, sizeof bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The phase after n steps depends on every rounding on the way; chunks must not change it.
TEST(PhaseStepping, GivesThePhaseOfStepByStepToTheBit) {
    // The pairs cover no steps, both directions, a chunk larger than the way, and remainders:
    // 100000 frames in sevens leave a last chunk of 5.
    const struct {
        std::int64_t frames;
        std::int64_t chunk;
    } cases[] = {{0, 7},       {1, 7},  {100000, 7},     {100000, 1 << 22},
                 {-100000, 3}, {-1, 1}, {99999, 100000}, {250001, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " in chunks of " + std::to_string(c.chunk));
        const std::unique_ptr<TSimulationState> expected = MakeSimulation({});
        StepFrames(*expected, c.frames);
        const std::unique_ptr<TSimulationState> stepped = MakeSimulation({});
        SteppingOptions options;
        options.chunk = c.chunk;
        ASSERT_TRUE(StepToFrame(*stepped, c.frames, options));
        EXPECT_EQ(bitsOf(stepped->Phase), bitsOf(expected->Phase));
    }
}

TEST(PhaseStepping, ShowsProgressOnceItTakesLongAndStopsWhenAsked) {
    const std::unique_ptr<TSimulationState> state = MakeSimulation({});
    std::ostringstream err;
    SteppingOptions options;
    options.progressOut = &err;
    options.showAfter = std::chrono::milliseconds(0);
    options.chunk = 1000;
    ASSERT_TRUE(StepToFrame(*state, -5000, options));
    EXPECT_NE(err.str().find("\rstepping to frame -5000  [####################]  100%"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(err.str().back(), '\n');

    int asked = 0;
    // The question comes before a chunk: two refusals let 2 x 1000 frames through, and the third
    // answer stops the run.
    options.cancelled = [&asked] { return ++asked == 3; };
    const std::unique_ptr<TSimulationState> stopped = MakeSimulation({});
    EXPECT_FALSE(StepToFrame(*stopped, 1000000000, options));
    EXPECT_EQ(asked, 3);
    const std::unique_ptr<TSimulationState> expected = MakeSimulation({});
    StepFrames(*expected, 2000);
    EXPECT_EQ(bitsOf(stopped->Phase), bitsOf(expected->Phase)) << "two chunks done, no more";
}

}  // namespace
}  // namespace volnaris
