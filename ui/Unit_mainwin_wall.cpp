// "Стенка": the wall drawn on the field is the state's wall, which the field renders from.
#include <QAction>

#include "ClientArea.h"
#include "CountAmplitude.h"
#include "Unit_mainwin.h"
#include "tools/WallTool.h"

namespace volnaris {

void TMainForm::WallChanged() {
    const std::optional<TWall> wall = wall_->Wall();
    if (wall == state_->Wall) {
        // Only its marks moved (a second end not yet off the first, or the tool switched).
        client_->update(FieldRect());
        return;
    }
    state_->Wall = wall;
    // The images count towards the displacement that maps to white.
    CountAmplitude(*state_);
    if (window_.Animating) {
        // The next frame renders it; the sound and the marks follow now.
        UpdateSound();
        client_->update(FieldRect());
    } else {
        DrawStill();
    }
}

void TMainForm::NWallEndClick(TWallEnd end) {
    wall_->SetEnd(end);
    WallChanged();
}

}  // namespace volnaris
