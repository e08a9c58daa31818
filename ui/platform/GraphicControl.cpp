/*
 * Turns Qt's key, focus and mouse events into the control's own signals, with mouse positions
 * rounded to whole pixels. A left press sets leftCaptured_ and a left release clears it; while it
 * is set, moves and releases outside the rectangle are passed on too. TShape adds the marker's
 * painting to this.
 */
#include "GraphicControl.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace volnaris::platform {

TGraphicControl::TGraphicControl(QWidget* parent) : QWidget(parent) {}

void TGraphicControl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            emit KeyDown(event->key(), event->modifiers());
            return;
        default:
            // QWidget leaves keys it has no use for unaccepted, so they travel on to the parent.
            QWidget::keyPressEvent(event);
    }
}

void TGraphicControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit FocusChanged(true);
}

void TGraphicControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    emit FocusChanged(false);
}

void TGraphicControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftCaptured_ = true;
    }
    event->accept();
    const QPoint p = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TGraphicControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Qt keeps sending moves to the pressed widget whatever the button, so a right-button drag
    // outside the control is dropped here.
    if (leftCaptured_ || rect().contains(p)) {
        emit MouseMove(event->modifiers(), p.x(), p.y());
    }
    event->accept();
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Decided before the flag is cleared; otherwise a left release outside the control would be
    // lost.
    const bool deliver = leftCaptured_ || rect().contains(p);
    if (event->button() == Qt::LeftButton) {
        leftCaptured_ = false;
    }
    event->accept();
    if (deliver) {
        emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
    }
}

TShape::TShape(QWidget* parent) : TGraphicControl(parent) {}

void TShape::paintEvent(QPaintEvent*) {
    // Pixel by pixel, as a 5 × 5 circle is drawn without smoothing: corners left out.
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // At 5 × 5 the two black bars miss just the four corner pixels, and the 3 × 3 red square on
    // top leaves the outline.
    painter.fillRect(1, 0, w - 2, h, Qt::black);
    painter.fillRect(0, 1, w, h - 2, Qt::black);
    painter.fillRect(1, 1, w - 2, h - 2, Qt::red);
}

}  // namespace volnaris::platform
