// The teaching views: the steady amplitude map, the sources' rings and the point explorer.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ClientArea.h"
#include "FieldPicture.h"
#include "Unit_mainwin.h"
#include "explorer/PointExplorer.h"

namespace volnaris {

GrayView TMainForm::ShownField() const {
    return picture_->Visible(window_.View);
}

void TMainForm::NViewClick(TFieldView view) {
    window_.View = view;
    // As with the damping slider: a running animation shows the change with its next tick.
    if (!window_.Animating) {
        DrawStill();
    }
}

void TMainForm::NShowSourcesClick(bool on) {
    window_.ShowSources = on;
    Client->update(FieldRect());
}

void TMainForm::NExplorerClick() {
    const bool first = PointExplorer == nullptr;
    if (first) {
        PointExplorer = new TPointExplorer(this);
    }
    PointExplorer->ShowPoint(*state_, window_.Probe);
    PointExplorer->show();
    if (first) {
        // Beside the window when the screen has room for it.
        const QRect screen = this->screen()->availableGeometry();
        const QRect frame = frameGeometry();
        QPoint place(frame.right() + 8, frame.top());
        if (place.x() + PointExplorer->frameGeometry().width() > screen.right()) {
            place.setX(std::max(screen.left(), screen.right() - PointExplorer->width()));
        }
        PointExplorer->move(place);
    }
    PointExplorer->raise();
}

void TMainForm::UpdateExplorer() {
    if (PointExplorer != nullptr && PointExplorer->isVisible()) {
        PointExplorer->ShowPoint(*state_, window_.Probe);
    }
}

}  // namespace volnaris
