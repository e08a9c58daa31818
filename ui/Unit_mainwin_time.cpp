// Time from the menu and the keyboard: the animation's speed, its switch and the frame steps,
// and the whole screen for a projector.
#include <QAction>
#include <QTimer>
#include <string>

#include "FullScreenSwitch.h"
#include "Unit_mainwin.h"
#include "panels/AnimationPanel.h"

namespace volnaris {

void TMainForm::ConnectTimeMenu() {
    for (const int refreshesPerFrame : {1, 2, 4, 10}) {
        connect(Action("NSpeed" + std::to_string(refreshesPerFrame)), &QAction::triggered, this,
                [this, refreshesPerFrame] { NSpeedClick(refreshesPerFrame); });
    }
    // The keys work wherever the focus is, in the tool windows too, but not under a dialog.
    for (const char* name : {"NAnimate", "NFrameBack", "NFrameForward"}) {
        Action(name)->setShortcutContext(Qt::ApplicationShortcut);
    }
    Animation->ShareWith(Action("NAnimate"), Action("NFrameBack"), Action("NFrameForward"));
    new TFullScreenSwitch(this, Action("NFullScreen"));
}

void TMainForm::NSpeedClick(int refreshesPerFrame) {
    window_.RefreshesPerFrame = refreshesPerFrame;
    if (window_.Animating && Draw->isActive()) {
        // The next frame at the new pace, not after the old one's wait.
        Draw->start(Pacer.MsToNextFrame(services_.RefreshRate(this), refreshesPerFrame));
    }
}

}  // namespace volnaris
