// The "Вид" menu: the picture shown, the field's enlargement, the marks over the field, and the
// tool windows beside it (the point explorer, the experiment's note).
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ClientArea.h"
#include "FieldPicture.h"
#include "Unit_mainwin.h"
#include "explorer/PointExplorer.h"
#include "explorer/ToolWindowPlace.h"
#include "panels/SourceEditor.h"
#include "tools/FieldRouter.h"
#include "tools/RulerTool.h"
#include "tools/TheoryLinesTool.h"
#include "views/ExperimentNote.h"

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

void TMainForm::NZoomClick(int zoom) {
    if (zoom == window_.FieldZoom) {
        return;
    }
    window_.FieldZoom = zoom;
    Router->SetZoom(zoom);
    // The probe and the marker keep their field points; the field holds fewer or more of them.
    FormResize();
    const QPoint marker = Editor->Coordinates();
    PlaceShape(marker.x(), marker.y());
    Client->update();
}

void TMainForm::NShowSourcesClick(bool on) {
    window_.ShowSources = on;
    Client->update(FieldRect());
}

void TMainForm::NTheoryLinesClick(bool on) {
    TheoryLinesTool->SetOn(on);
    Client->update(FieldRect());
}

void TMainForm::NRulerClick(bool on) {
    RulerTool->SetOn(on);
}

void TMainForm::NExplorerClick() {
    const bool first = PointExplorer == nullptr;
    if (first) {
        PointExplorer = new TPointExplorer(this);
    }
    PointExplorer->ShowPoint(*state_, window_.Probe);
    PointExplorer->show();
    if (first) {
        PlaceToolWindow(*PointExplorer, TPointExplorer::Smallest);
    }
    PointExplorer->raise();
}

void TMainForm::PlaceToolWindow(QWidget& tool, QSize smallest) {
    // Beside the window when the screen has room for it, else where it hides the least of the
    // field.
    const QSize margins = tool.frameGeometry().size() - tool.size();
    const QRect place = ToolWindowPlace(this->screen()->availableGeometry(), frameGeometry(),
                                        FieldRect().translated(Client->mapToGlobal(QPoint(0, 0))),
                                        tool.frameGeometry().size(), smallest + margins);
    tool.resize(place.size() - margins);
    tool.move(place.topLeft());
}

void TMainForm::NExperimentNoteClick() {
    const bool first = Note == nullptr;
    if (first) {
        Note = new TExperimentNote(this);
    }
    Note->ShowScene(SceneTitle, SceneDescription, SceneShift);
    Note->show();
    if (first) {
        // Under the window when the screen has room; else in the field's bottom-right corner,
        // away from an experiment placed in the middle.
        const QRect screen = this->screen()->availableGeometry();
        const QRect frame = frameGeometry();
        const QSize size = Note->frameGeometry().size();
        QPoint place(frame.left(), frame.bottom() + 8);
        if (place.y() + size.height() > screen.bottom()) {
            const QRect field = FieldRect().translated(Client->mapToGlobal(QPoint(0, 0)));
            place = QPoint(field.right() - size.width() - 8, field.bottom() - size.height() - 8);
            place.setX(std::max(place.x(), screen.left()));
            place.setY(std::max(place.y(), screen.top()));
        }
        Note->move(place);
    }
    Note->raise();
}

void TMainForm::UpdateExplorer() {
    if (PointExplorer != nullptr && PointExplorer->isVisible()) {
        PointExplorer->ShowPoint(*state_, window_.Probe);
    }
}

}  // namespace volnaris
