#include "tools/FieldRouter.h"

#include <QPainter>

#include "platform/GraphicControl.h"

namespace volnaris {

TFieldRouter::TFieldRouter(platform::TGraphicControl* field, platform::TGraphicControl* marker,
                           QObject* parent)
    : QObject(parent), field_(field), marker_(marker) {
    for (platform::TGraphicControl* source : {field_, marker_}) {
        connect(source, &platform::TGraphicControl::MouseDown, this,
                [this, source](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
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

TCanvasTool& TFieldRouter::Add(std::unique_ptr<TCanvasTool> tool) {
    tools_.push_back(std::move(tool));
    return *tools_.back();
}

QPoint TFieldRouter::FieldPoint(const QWidget* widget, QPoint local) const {
    return widget->pos() + local - field_->pos();
}

QPoint TFieldRouter::ScreenPoint(QPoint field) const {
    return field + field_->pos();
}

QRect TFieldRouter::ScreenRect(const QRect& field) const {
    return field.translated(field_->pos());
}

void TFieldRouter::Paint(QPainter& painter, QSize fieldSize) const {
    if (!AnyShown()) {
        return;
    }
    painter.save();
    painter.setClipRect(ScreenRect({QPoint(0, 0), fieldSize}), Qt::IntersectClip);
    painter.translate(field_->pos());
    for (const auto& tool : tools_) {
        if (tool->Shown()) {
            tool->Paint(painter);
        }
    }
    painter.restore();
}

bool TFieldRouter::AnyShown() const {
    for (const auto& tool : tools_) {
        if (tool->Shown()) {
            return true;
        }
    }
    return false;
}

void TFieldRouter::Press(const QWidget* from, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                         QPoint local) {
    const TFieldPointer pointer{FieldPoint(from, local), button, shift};
    for (const auto& tool : tools_) {
        if (tool->Press(pointer)) {
            return;
        }
    }
}

void TFieldRouter::Move(const QWidget* from, Qt::KeyboardModifiers shift, QPoint local) {
    const TFieldPointer pointer{FieldPoint(from, local), Qt::NoButton, shift};
    // Over the marker too: a drag that starts on it is a drag like any other.
    if (OnHover) {
        OnHover(pointer.Point);
    }
    for (const auto& tool : tools_) {
        if (tool->Move(pointer)) {
            return;
        }
    }
}

void TFieldRouter::Release(const QWidget* from, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                           QPoint local) {
    const TFieldPointer pointer{FieldPoint(from, local), button, shift};
    for (const auto& tool : tools_) {
        if (tool->Release(pointer)) {
            return;
        }
    }
    if (OnClick) {
        OnClick(pointer.Point);
    }
}

}  // namespace volnaris
