// Time from the menu and the keyboard: the animation's speed, its switch and the frame steps,
// and the whole screen for a projector.
#include <QAction>
#include <QTimer>

#include "FullScreenSwitch.h"
#include "Unit_mainwin.h"
#include "panels/AnimationPanel.h"

namespace volnaris {

void TMainForm::ConnectTimeMenu() {
    for (const auto& [refreshesPerFrame, item] : SpeedItems) {
        connect(Action(item), &QAction::triggered, this,
                [this, refreshesPerFrame] { NSpeedClick(refreshesPerFrame); });
    }
    // The keys work wherever the focus is, in the tool windows too, but not under a dialog.
    for (const TMenuItem item :
         {TMenuItem("NAnimate"), TMenuItem("NFrameBack"), TMenuItem("NFrameForward")}) {
        Action(item)->setShortcutContext(Qt::ApplicationShortcut);
    }
    animation_->ShareWith(Action("NAnimate"), Action("NFrameBack"), Action("NFrameForward"));
    new TFullScreenSwitch(this, Action("NFullScreen"));
}

void TMainForm::NSpeedClick(int refreshesPerFrame) {
    window_.RefreshesPerFrame = refreshesPerFrame;
    if (window_.Animating && Draw->isActive()) {
        // The next frame at the new pace, not after the old one's wait.
        Draw->start(pacer_.MsToNextFrame(services_.RefreshRate(this), refreshesPerFrame));
    }
}

}  // namespace volnaris
