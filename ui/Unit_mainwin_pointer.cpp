// The pointer over the field, the marker and the coordinate fields.
#include <QAction>
#include <QTimer>

#include "Unit_mainwin.h"
#include "platform/GraphicControl.h"
#include "platform/Label.h"
#include "platform/UpDown.h"

namespace volnaris {

void TMainForm::PaintBoxMouseMove(QObject*, Qt::KeyboardModifiers, int X, int Y) {
    ProbePoint = {X, Y};
    LabelPos->SetCaption(QString::asprintf(" о состоянии в (%d;%d)", X, Y));
    PrgUpdate();
}

void TMainForm::PaintBoxMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                                int Y) {
    if (EndSourceDrag(Button)) {
        return;  // a drag, not a click: the fields are already on the moved source
    }
    ShapeUpdate(X, Y);
}

void TMainForm::ShapeMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                             int X, int Y) {
    PaintBoxMouseUp(Sender, Button, Shift, X + Shape->x() - PaintBox->x(),
                    Y + Shape->y() - PaintBox->y());
}

void TMainForm::ShapeUpdate(int x, int y) {
    UpDownX->SetPosition(x);
    UpDownY->SetPosition(y);
    PlaceShape(x, y);
}

void TMainForm::EditChange(QObject*) {
    PlaceShape(UpDownX->Position(), UpDownY->Position());
}

void TMainForm::NAnimClick(QObject* Sender) {
    if (auto* item = qobject_cast<QAction*>(Sender)) {
        item->setChecked(true);
    }
    ShowShape();
}

void TMainForm::PlaceShape(int x, int y) {
    Shape->move(PaintBox->x() + x - Shape->width() / 2, PaintBox->y() + y - Shape->height() / 2);
}

void TMainForm::ShowShape() {
    // Animation frames would paint over the marker at once: it shows on still pictures only.
    Shape->setVisible(NAnim->isChecked() && !Draw->isActive());
}

}  // namespace volnaris
