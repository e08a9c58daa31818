// The teaching views: the steady amplitude map, the sources' rings and their dragging, and the
// point explorer.
#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "ClientArea.h"
#include "SourceTable.h"
#include "Unit_mainwin.h"
#include "VisibleField.h"
#include "explorer/PointExplorer.h"
#include "platform/CheckBox.h"
#include "platform/GraphicControl.h"
#include "platform/ListBox.h"
#include "views/SourceRings.h"

namespace volnaris {

void TMainForm::ConnectViewHandlers() {
    connect(NViewDisplacement, &QAction::triggered, this,
            [this] { NViewClick(NViewDisplacement); });
    connect(NViewAmplitude, &QAction::triggered, this, [this] { NViewClick(NViewAmplitude); });
    connect(NShowSources, &QAction::triggered, this, [this] { NShowSourcesClick(NShowSources); });
    connect(NExplorer, &QAction::triggered, this, [this] { NExplorerClick(NExplorer); });
    connect(PaintBox, &platform::TGraphicControl::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                PaintBoxMouseDown(PaintBox, button, shift, x, y);
            });
    connect(Shape, &platform::TGraphicControl::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                ShapeMouseDown(Shape, button, shift, x, y);
            });
    // After PaintBoxMouseMove, which has already moved the probe point.
    connect(PaintBox, &platform::TGraphicControl::MouseMove, this,
            [this](Qt::KeyboardModifiers, int x, int y) { SourceDragMove(x, y); });
    connect(Shape, &platform::TGraphicControl::MouseMove, this,
            [this](Qt::KeyboardModifiers, int x, int y) {
                SourceDragMove(x + Shape->x() - PaintBox->x(), y + Shape->y() - PaintBox->y());
            });
    // A selection in the list moves the highlighted ring and the explorer's reference source.
    connect(ListBox, &platform::TListBox::Click, this, [this] {
        if (NShowSources->isChecked()) {
            Client->update(FieldRect());
        }
        UpdateExplorer();
    });
}

TFieldView TMainForm::View() const {
    return NViewAmplitude->isChecked() ? TFieldView::Amplitude : TFieldView::Displacement;
}

GrayView TMainForm::ShownField() const {
    if (View() == TFieldView::Amplitude && AmplitudeMap) {
        return GrayView::topLeft(AmplitudeMap->Image(), state_->FieldWidth, state_->FieldHeight);
    }
    return VisibleField(*state_);
}

void TMainForm::NViewClick(QObject* Sender) {
    if (auto* item = qobject_cast<QAction*>(Sender)) {
        item->setChecked(true);
    }
    // As with the damping slider: a running animation shows the change with its next tick.
    if (!CheckAnim->isChecked()) {
        DrawStill();
    }
}

void TMainForm::PrepareShownPicture() {
    if (View() != TFieldView::Amplitude) {
        return;
    }
    if (!AmplitudeMap) {
        AmplitudeMap = std::make_unique<TAmplitudeMap>();
        const GrayImage& image = AmplitudeMap->Image();
        amplitudePicture_ = QImage(image.data(), image.width(), image.height(), image.width(),
                                   QImage::Format_Grayscale8);
    }
    AmplitudeMap->Update(*state_);
}

void TMainForm::NShowSourcesClick(QObject*) {
    SourceDrag = {};
    Client->update(FieldRect());
}

void TMainForm::PaintSourceRings(QPainter& Canvas) {
    if (!NShowSources->isChecked()) {
        return;
    }
    Canvas.save();
    Canvas.setClipRect(FieldRect(), Qt::IntersectClip);
    volnaris::PaintSourceRings(Canvas, PaintBox->pos(), *state_);
    Canvas.restore();
}

void TMainForm::NExplorerClick(QObject*) {
    const bool first = PointExplorer == nullptr;
    if (first) {
        PointExplorer = new TPointExplorer(this);
    }
    PointExplorer->ShowPoint(*state_, ProbePoint);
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
        PointExplorer->ShowPoint(*state_, ProbePoint);
    }
}

void TMainForm::PaintBoxMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                                  int Y) {
    SourceDrag = {};
    if (Button != Qt::LeftButton || !NShowSources->isChecked()) {
        return;
    }
    if (const int slot = SourceRingAt(*state_, {X, Y}); slot != 0) {
        const TSource& s = state_->Sources[slot];
        SourceDrag = {slot, {X, Y}, {s.X, s.Y}, false};
    }
}

void TMainForm::ShapeMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                               int X, int Y) {
    PaintBoxMouseDown(Sender, Button, Shift, X + Shape->x() - PaintBox->x(),
                      Y + Shape->y() - PaintBox->y());
}

void TMainForm::SourceDragMove(int x, int y) {
    if (!SourceDrag.Holding() || (!SourceDrag.Moved && QPoint(x, y) == SourceDrag.Press)) {
        return;
    }
    SourceDrag.Moved = true;
    // The source keeps its place under the pointer: it moves as far as the pointer has.
    const QPoint target = SourceDrag.Start + QPoint(x, y) - SourceDrag.Press;
    MoveSource(SourceDrag.Slot, std::clamp(target.x(), CoordinateRange.Min, CoordinateRange.Max),
               std::clamp(target.y(), CoordinateRange.Min, CoordinateRange.Max));
}

bool TMainForm::EndSourceDrag(Qt::MouseButton button) {
    if (button != Qt::LeftButton || !SourceDrag.Holding()) {
        return false;
    }
    const TSourceDrag drag = SourceDrag;
    SourceDrag = {};
    if (!drag.Moved || drag.Slot > state_->SourceCount) {
        return false;
    }
    // The coordinate fields stay on the source where the drag left it.
    const TSource& s = state_->Sources[drag.Slot];
    ShapeUpdate(s.X, s.Y);
    return true;
}

void TMainForm::MoveSource(int slot, int x, int y) {
    TSimulationState& s = *state_;
    if (slot < 1 || slot > s.SourceCount || (s.Sources[slot].X == x && s.Sources[slot].Y == y)) {
        return;
    }
    TSource moved = s.Sources[slot];
    moved.X = x;
    moved.Y = y;
    // What "Изменить" does with the source selected, then the source stays selected (the list
    // would select its last line) so that the editors and the probe show the one being moved.
    StoreSource(s, slot, moved);
    UpdateList();
    if (s.SelIndex != slot) {
        ListBox->SetItemIndex(slot - 1);
        GetSelected(ListBox);
        Client->update(FieldRect());
    }
    PrgUpdate();
}

}  // namespace volnaris
