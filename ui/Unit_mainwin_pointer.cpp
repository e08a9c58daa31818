// The field's canvas tools, the pointer over the field, the marker and the coordinate fields.
#include <QFrame>
#include <QTimer>
#include <algorithm>

#include "ClientArea.h"
#include "SourceTable.h"
#include "Unit_mainwin.h"
#include "panels/AnimationPanel.h"
#include "panels/ProbePanel.h"
#include "panels/SourceEditor.h"
#include "platform/GraphicControl.h"
#include "tools/FieldRouter.h"
#include "tools/RulerTool.h"
#include "tools/ScreenLineTool.h"
#include "tools/SourceRingsTool.h"
#include "tools/TheoryLinesTool.h"
#include "tools/WallTool.h"

namespace volnaris {

void TMainForm::CreateTools() {
    // In the order they are offered the pointer, and painted (the last one on top): the wall is
    // part of the field, under every mark.
    wall_ = &router_->Add<TWallTool>(Action("NWall"), *state_, [this] { WallChanged(); });
    router_->Add<TTheoryLinesTool>(
        Action("NTheoryLines"), *state_,
        TTheoryLinesTool::TLinks{
            [this] { client_->update(FieldRect()); }, [this] { return router_->Marks(); },
            // The strip along the window's bottom lies over the field's last rows.
            [this] {
                const int covered =
                    PaintBox->geometry().bottom() + 1 - animation_->Strip()->geometry().top();
                return (std::max(covered, 0) + window_.FieldZoom - 1) / window_.FieldZoom;
            }});
    screenLine_ = &router_->Add<TScreenLineTool>(Action("NScreenLine"), *state_,
                                                 [this] { ScreenLineChanged(); });
    ruler_ = &router_->Add<TRulerTool>(Action("NRuler"), *state_,
                                       [this] { client_->update(FieldRect()); });
    router_->Add<TSourceRingsTool>(
        *state_, window_,
        TSourceRingsTool::TSourceMover{
            [this](int slot, QPoint to) { MoveSource(slot, to); },
            [this](int slot) { ShapeUpdate(state_->Sources[slot].X, state_->Sources[slot].Y); }});
}

void TMainForm::PaintBoxMouseMove(QObject*, Qt::KeyboardModifiers, int X, int Y) {
    window_.Probe = {X, Y};
    probe_->ShowPoint(window_.Probe);
    PrgUpdate();
}

void TMainForm::PaintBoxClick(QPoint point) {
    ShapeUpdate(point.x(), point.y());
}

void TMainForm::PaintBoxKeyDown(int key, Qt::KeyboardModifiers shift) {
    const TProbePoint probe = window_.Probe;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        PaintBoxClick({probe.X, probe.Y});
        return;
    }
    const int step = shift.testFlag(Qt::ShiftModifier) ? 10 : 1;
    const int dx = key == Qt::Key_Left ? -step : key == Qt::Key_Right ? step : 0;
    const int dy = key == Qt::Key_Up ? -step : key == Qt::Key_Down ? step : 0;
    const TSimulationState& s = *state_;
    PaintBoxMouseMove(PaintBox, shift, std::clamp(probe.X + dx, 0, std::max(s.FieldWidth - 1, 0)),
                      std::clamp(probe.Y + dy, 0, std::max(s.FieldHeight - 1, 0)));
}

void TMainForm::ShapeUpdate(int x, int y) {
    window_.MarkerPoint = {x, y};
    editor_->ShowCoordinates({x, y});
    PlaceShape();
}

void TMainForm::EditChange(QPoint point) {
    window_.MarkerPoint = {point.x(), point.y()};
    PlaceShape();
}

void TMainForm::NAnimClick(TMarkerMode mode) {
    window_.Marker = mode;
    ShowShape();
}

void TMainForm::PlaceShape() {
    const TProbePoint at = window_.MarkerPoint;
    Shape->move(router_->ScreenPoint({at.X, at.Y}) -
                QPoint(Shape->width() / 2, Shape->height() / 2));
}

void TMainForm::ShowShape() {
    // Animation frames would paint over the marker at once: it shows on still pictures only.
    Shape->setVisible(window_.Marker == TMarkerMode::WhenStill && !window_.Animating);
}

void TMainForm::MoveSource(int slot, QPoint to) {
    TSimulationState& s = *state_;
    if (slot < 1 || slot > s.SourceCount ||
        (s.Sources[slot].X == to.x() && s.Sources[slot].Y == to.y())) {
        return;
    }
    TSource moved = s.Sources[slot];
    moved.X = to.x();
    moved.Y = to.y();
    // What "Изменить" does with the source selected, then the source stays selected (the list
    // would select its last line) so that the editors and the probe show the one being moved.
    StoreSource(s, slot, moved);
    UpdateList();
    if (s.SelIndex != slot) {
        s.SelIndex = slot;
        GetSelected();
        client_->update(FieldRect());
    }
    PrgUpdate();
}

}  // namespace volnaris
