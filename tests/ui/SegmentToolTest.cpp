// The ruler's and the screen line's drag, fed press, move and release sequences with no window.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SimulationState.h"
#include "tools/RulerTool.h"
#include "tools/ScreenLineTool.h"

namespace volnaris {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TSegment and outside the unnamed one below. With it a failed comparison prints the coordinates
// of both segments.
void PrintTo(const TSegment& s, std::ostream* out) {
    *out << "{" << s.X1 << ", " << s.Y1 << ", " << s.X2 << ", " << s.Y2 << "}";
}

namespace {

enum class TKind { Press, Move, Release };

// One pointer event and what must hold right after it. Button comes last and has a default, so
// that just the rows about another button need to name it.
struct TStep {
    TKind Kind;
    QPoint Point;
    // False means the event is left for others: the release of a press that never moved is not
    // taken, which lets it count as a click.
    bool Taken;                     ///< whether the tool takes the event
    std::optional<TSegment> After;  ///< the segment once the event is handled
    Qt::MouseButton Button = Qt::LeftButton;
};

struct TDragCase {
    std::string Name;
    std::optional<TSegment> Start;
    std::vector<TStep> Steps;
    int Changes;  ///< how often the change callback is told, after Start
};

// The middle of this segment, (35, 25), is about 29 px from both ends, which the row about a press
// away from the ends relies on.
constexpr TSegment Placed{10, 10, 60, 40};

// Points follow from an offset fixed at the press and then a clamp to the field. A press at (-5,
// 90) starts the segment at (0, 79), an offset of (-5, 11); the move to (20, 100) gives (25, 89),
// clamped to (25, 79). A release where the last move already was counts as no further change.
const std::vector<TDragCase> DragCases{
    {"a press that never moves stays a click",
     std::nullopt,
     {{TKind::Press, {10, 10}, true, std::nullopt},
      {TKind::Move, {10, 10}, true, std::nullopt},
      {TKind::Release, {10, 10}, false, std::nullopt}},
     0},
    {"a new segment appears with the first move off the pixel pressed",
     std::nullopt,
     {{TKind::Press, {10, 10}, true, std::nullopt},
      {TKind::Move, {11, 10}, true, TSegment{10, 10, 11, 10}},
      {TKind::Move, {30, 20}, true, TSegment{10, 10, 30, 20}},
      {TKind::Release, {30, 20}, true, TSegment{10, 10, 30, 20}}},
     2},
    {"where the pointer lets go is the last move",
     std::nullopt,
     {{TKind::Press, {10, 10}, true, std::nullopt},
      {TKind::Release, {40, 12}, true, TSegment{10, 10, 40, 12}}},
     1},
    {"a held end keeps its offset under the pointer",
     Placed,
     {{TKind::Press, {12, 13}, true, Placed},
      {TKind::Move, {22, 23}, true, TSegment{20, 20, 60, 40}},
      {TKind::Release, {32, 13}, true, TSegment{30, 10, 60, 40}}},
     2},
    {"the second end is taken where both are near",
     TSegment{10, 10, 12, 10},
     {{TKind::Press, {11, 10}, true, TSegment{10, 10, 12, 10}},
      {TKind::Move, {11, 30}, true, TSegment{10, 10, 12, 30}},
      {TKind::Release, {11, 30}, true, TSegment{10, 10, 12, 30}}},
     1},
    {"a press away from the ends is left to the other tools",
     Placed,
     {{TKind::Press, {35, 25}, false, Placed},
      {TKind::Move, {45, 30}, false, Placed},
      {TKind::Release, {45, 30}, false, Placed}},
     0},
    {"an end dragged off the field stops at its edge",
     Placed,
     {{TKind::Press, {60, 40}, true, Placed},
      {TKind::Move, {200, -50}, true, TSegment{10, 10, 99, 0}},
      {TKind::Release, {200, -50}, true, TSegment{10, 10, 99, 0}}},
     1},
    {"a new segment starts on the field",
     std::nullopt,
     {{TKind::Press, {-5, 90}, true, std::nullopt},
      {TKind::Move, {20, 100}, true, TSegment{0, 79, 25, 79}},
      {TKind::Release, {20, 100}, true, TSegment{0, 79, 25, 79}}},
     1},
    {"the right button neither places nor moves",
     std::nullopt,
     {{TKind::Press, {10, 10}, false, std::nullopt, Qt::RightButton},
      {TKind::Move, {30, 30}, false, std::nullopt},
      {TKind::Release, {30, 30}, false, std::nullopt, Qt::RightButton}},
     0},
    {"moves without a press change nothing",
     Placed,
     {{TKind::Move, {10, 10}, false, Placed}, {TKind::Move, {20, 20}, false, Placed}},
     0},
};

// With 100 by 80 pixels the last valid point is (99, 79), the limit at which the off-field rows
// stop.
TSimulationState Field() {
    TSimulationState state;
    state.FieldWidth = 100;
    state.FieldHeight = 80;
    return state;
}

// Feeds one case to a tool of the given type and checks the answer and the segment after every
// step. The checks are EXPECT, so one wrong step does not hide the following ones.
template <typename Tool>
void Replay(const TDragCase& c) {
    const TSimulationState state = Field();
    int changes = 0;
    Tool tool(state, [&changes] { ++changes; });
    tool.SetSegment(c.Start);
    // Placing the starting segment also calls the callback, so the count starts again from zero
    // here.
    changes = 0;
    for (std::size_t i = 0; i < c.Steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const TStep& step = c.Steps[i];
        // Qt reports no button as the cause of a move, so moves carry NoButton whatever the step
        // says.
        const TFieldPointer pointer{
            step.Point, step.Kind == TKind::Move ? Qt::NoButton : step.Button, {}};
        const bool taken = step.Kind == TKind::Press  ? tool.Press(pointer)
                           : step.Kind == TKind::Move ? tool.Move(pointer)
                                                      : tool.Release(pointer);
        EXPECT_EQ(taken, step.Taken);
        EXPECT_EQ(tool.Segment(), step.After);
    }
    EXPECT_EQ(changes, c.Changes);
}

// Both tools run through the same table, so a change in the dragging of one that the other does
// not share fails here under its name.
TEST(SegmentTool, RulerAndScreenLineTakeEachDragAlike) {
    for (const TDragCase& c : DragCases) {
        SCOPED_TRACE(c.Name);
        {
            SCOPED_TRACE("ruler");
            Replay<TRulerTool>(c);
        }
        {
            SCOPED_TRACE("screen line");
            Replay<TScreenLineTool>(c);
        }
    }
}

// A new tool is on, which is why the first SetOn(false) is a real switch.
TEST(SegmentTool, SwitchedOffTheSegmentGoesAndDoesNotComeBack) {
    const TSimulationState state = Field();
    int changes = 0;
    TRulerTool tool(state, [&changes] { ++changes; });
    std::vector<bool> told;
    tool.OnSwitched = [&told](bool on) { told.push_back(on); };
    tool.SetSegment(Placed);
    // Takes hold of the second end and does not let go, so the tool is switched off in the middle
    // of a drag.
    tool.Press({{60, 40}, Qt::LeftButton, {}});
    tool.SetOn(false);
    EXPECT_FALSE(tool.On());
    EXPECT_EQ(tool.Segment(), std::nullopt);
    // One change for placing the segment and one for its removal; the press moves nothing and adds
    // none.
    EXPECT_EQ(changes, 2);
    tool.SetOn(false);  // no switch: nothing told
    tool.SetOn(true);
    EXPECT_EQ(tool.Segment(), std::nullopt);
    // Three calls but two switches: the repeated SetOn(false) is not reported.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    // The drag held when it went off is over: a move places nothing.
    EXPECT_FALSE(tool.Move({{70, 50}, Qt::NoButton, {}}));
    EXPECT_EQ(tool.Segment(), std::nullopt);
}

}  // namespace
}  // namespace volnaris
