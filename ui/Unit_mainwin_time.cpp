// Time from the menu and the keyboard: the animation's speed, its switch and the frame steps,
// and the whole screen for a projector.
#include <QAction>
#include <QTimer>

#include "FullScreenSwitch.h"
#include "PhaseClock.h"
#include "Unit_mainwin.h"
#include "panels/AnimationPanel.h"
#include "views/TimeWindow.h"

namespace volnaris {

// Wires the time commands of the menu and keeps the stopwatch and the time window in step with the
// simulation's phase. The phase becomes a frame number, and the pace is the refresh rate divided
// by the refreshes each frame lasts. The stopwatch and window commands both go through UpdateTime,
// which feeds the stopwatch and then fills the window if it is visible. The window is created on
// first use, so time_ is null until then.
void TMainForm::ConnectTimeMenu() {
    for (const auto& [refreshesPerFrame, item] : SpeedItems) {
        connect(Action(item), &QAction::triggered, this,
                [this, refreshesPerFrame] { NSpeedClick(refreshesPerFrame); });
    }
    // The keys work wherever the focus is, in the tool windows too, but not under a dialog.
    for (const TMenuItem item : {TMenuItem("NAnimate"), TMenuItem("NFrameBack"),
                                 TMenuItem("NFrameForward"), TMenuItem("NStopwatch")}) {
        Action(item)->setShortcutContext(Qt::ApplicationShortcut);
    }
    animation_->ShareWith(Action("NAnimate"), Action("NFrameBack"), Action("NFrameForward"));
    new TFullScreenSwitch(this, Action("NFullScreen"));
    connect(Action("NTimeWindow"), &QAction::triggered, this, [this] { NTimeWindowClick(); });
    connect(Action("NStopwatch"), &QAction::triggered, this,
            [this](bool on) { NStopwatchClick(on); });
}

void TMainForm::NSpeedClick(int refreshesPerFrame) {
    window_.RefreshesPerFrame = refreshesPerFrame;
    if (window_.Animating && Draw->isActive()) {
        // The next frame at the new pace, not after the old one's wait.
        Draw->start(pacer_.MsToNextFrame(services_.RefreshRate(this), refreshesPerFrame));
    }
}

// At 60 refreshes a second and 4 refreshes per frame this gives 15 frames a second.
// RefreshesPerFrame must not be zero.
double TMainForm::AnimationPace() const {
    return services_.RefreshRate(this) / window_.RefreshesPerFrame;
}

void TMainForm::NTimeWindowClick() {
    const bool first = time_ == nullptr;
    if (first) {
        time_ = new TTimeWindow(this, Action("NStopwatch"));
    }
    // Shown before UpdateTime, which returns early for a hidden window and would leave the
    // readings unfilled.
    time_->show();
    UpdateTime();
    if (first) {
        PlaceToolWindow(*time_, time_->size(), QStringLiteral("time"));
    }
    time_->raise();
}

void TMainForm::NStopwatchClick(bool on) {
    const std::int64_t frame = FrameNumber(state_->Phase);
    if (on) {
        // Started before the window opens, because NTimeWindowClick already reads the stopwatch
        // through UpdateTime.
        stopwatch_.Start(frame, AnimationPace());
        if (time_ == nullptr || !time_->isVisible()) {
            NTimeWindowClick();
        }
    } else {
        stopwatch_.Stop(frame, AnimationPace());
    }
    UpdateTime();
}

void TMainForm::UpdateTime() {
    const TSimulationState& s = *state_;
    const std::int64_t frame = FrameNumber(s.Phase);
    const double pace = AnimationPace();
    // Ahead of the visibility check, so the stopwatch gets the frame even while the window is
    // closed.
    stopwatch_.Frame(frame, pace);
    if (time_ == nullptr || !time_->isVisible()) {
        return;
    }
    TTimeReadings readings;
    readings.Frame = frame;
    readings.FramesPerSecond = pace;
    // Source slots count from 1; with nothing selected, Selected and Slot keep their defaults.
    if (s.SourceCount != 0 && s.SelIndex >= 1) {
        readings.Selected = s.Sources[static_cast<std::size_t>(s.SelIndex)];
        readings.Slot = s.SelIndex;
    }
    readings.StopwatchRunning = stopwatch_.Running();
    readings.StopwatchFrames = stopwatch_.Frames();
    readings.StopwatchSeconds = stopwatch_.Seconds();
    time_->Show(readings);
}

}  // namespace volnaris
