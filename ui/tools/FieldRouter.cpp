/*
 * Turns mouse signals from two sibling widgets into field pixels and walks the tool list with
 * them. Pointer input goes from widget coordinates through FieldPoint to the tools that are on,
 * and painting goes the other way, with the painter moved and scaled so that tools draw in field
 * pixels. Both directions share zoom_ and the field's position in its parent, so they agree on
 * where a pixel lies.
 */
#include "tools/FieldRouter.h"

#include <QAction>
#include <QPainter>
#include <algorithm>

#include "platform/GraphicControl.h"

namespace volnaris {

TFieldRouter::TFieldRouter(platform::TGraphicControl* field, platform::TGraphicControl* marker,
                           QObject* parent)
    : QObject(parent), field_(field), marker_(marker) {
    for (platform::TGraphicControl* source : {field_, marker_}) {
        connect(source, &platform::TGraphicControl::MouseDown, this,
                [this, source](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    // The sender is passed along because x and y are relative to it.
                    Press(source, button, shift, {x, y});
                });
        connect(source, &platform::TGraphicControl::MouseMove, this,
                [this, source](Qt::KeyboardModifiers shift, int x, int y) {
                    Move(source, shift, {x, y});
                });
        connect(source, &platform::TGraphicControl::MouseUp, this,
                [this, source](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    Release(source, button, shift, {x, y});
                });
    }
}

void TFieldRouter::Bind(TCanvasTool& tool, QAction* item) {
    // Set before OnSwitched is assigned, so this first switch neither touches the item nor
    // repaints.
    tool.SetOn(item->isChecked());
    connect(item, &QAction::toggled, this, [&tool](bool on) { tool.SetOn(on); });
    tool.OnSwitched = [this, item](bool on) {
        // The two-way link does not loop: setChecked emits nothing when the check is unchanged,
        // and SetOn returns early when the state is.
        item->setChecked(on);
        Repaint();
    };
}

void TFieldRouter::Repaint() const {
    if (QWidget* client = field_->parentWidget()) {
        // The parent is updated, not the field, over the area the field covers.
        client->update(field_->geometry());
    }
}

void TFieldRouter::SetZoom(int zoom) {
    // At least 1, since FieldPoint divides by it.
    zoom_ = std::max(zoom, 1);
}

QPoint TFieldRouter::FieldPoint(const QWidget* widget, QPoint local) const {
    // Goes through the parent's coordinates: a marker at (50, 40) hit at (3, 2), with the field at
    // (10, 10), gives (43, 32), which is field pixel (21, 16) at zoom 2.
    const QPoint screen = widget->pos() + local - field_->pos();
    // Rounded down, so that the pixels left of and above the field stay off it.
    const auto down = [this](int v) { return v >= 0 ? v / zoom_ : -((-v + zoom_ - 1) / zoom_); };
    return {down(screen.x()), down(screen.y())};
}

QPoint TFieldRouter::ScreenPoint(QPoint field) const {
    // At zoom 4, field pixel 10 covers 40 to 43 and its middle is taken as 41, before the field's
    // position is added.
    return field * zoom_ + QPoint((zoom_ - 1) / 2, (zoom_ - 1) / 2) + field_->pos();
}

QRect TFieldRouter::ScreenRect(const QRect& field) const {
    return {field.topLeft() * zoom_ + field_->pos(), field.size() * zoom_};
}

TMarks TFieldRouter::Marks() const {
    TMarks marks;
    for (const auto& tool : tools_) {
        // The same test as in Paint, so the marks match what is on screen.
        if (tool->On() && tool->Shown()) {
            tool->AddMarks(marks);
        }
    }
    return marks;
}

void TFieldRouter::Paint(QPainter& painter, QSize fieldSize) const {
    if (!AnyShown()) {
        return;
    }
    painter.save();
    // Set before the translate and scale, because ScreenRect already gives parent coordinates;
    // intersecting keeps a clip the caller has set.
    painter.setClipRect(ScreenRect({QPoint(0, 0), fieldSize}), Qt::IntersectClip);
    painter.translate(field_->pos());
    painter.scale(zoom_, zoom_);
    for (const auto& tool : tools_) {
        if (tool->On() && tool->Shown()) {
            tool->Paint(painter);
        }
    }
    painter.restore();
}

bool TFieldRouter::AnyShown() const {
    for (const auto& tool : tools_) {
        if (tool->On() && tool->Shown()) {
            return true;
        }
    }
    return false;
}

void TFieldRouter::Press(const QWidget* from, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                         QPoint local) {
    const TFieldPointer pointer{FieldPoint(from, local), button, shift};
    for (const auto& tool : tools_) {
        if (tool->On() && tool->Press(pointer)) {
            return;
        }
    }
}

void TFieldRouter::Move(const QWidget* from, Qt::KeyboardModifiers shift, QPoint local) {
    const TFieldPointer pointer{FieldPoint(from, local), Qt::NoButton, shift};
    // Over the marker too: a drag that starts on it is a drag like any other.
    if (OnHover) {
        // Called before the tools, since one that takes the move ends the loop below.
        OnHover(pointer.Point);
    }
    for (const auto& tool : tools_) {
        if (tool->On() && tool->Move(pointer)) {
            return;
        }
    }
}

void TFieldRouter::Release(const QWidget* from, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                           QPoint local) {
    const TFieldPointer pointer{FieldPoint(from, local), button, shift};
    for (const auto& tool : tools_) {
        if (tool->On() && tool->Release(pointer)) {
            return;
        }
    }
    // Reached only when no tool took the release; whether one took the press does not matter here.
    if (OnClick) {
        OnClick(pointer.Point);
    }
}

}  // namespace volnaris
