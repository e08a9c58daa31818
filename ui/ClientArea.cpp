#include "ClientArea.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace volnaris {

TClientArea::TClientArea(QWidget* parent) : QWidget(parent) {
    // The background is erased here, around the picture: filling the whole field with the
    // window colour before every animation frame covers it again cost a pass over the screen.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TClientArea::paintEvent(QPaintEvent* event) {
    QPainter canvas(this);
    QRegion background = event->region();
    if (PaintedArea) {
        background -= PaintedArea();
    }
    for (const QRect& part : background) {
        canvas.fillRect(part, palette().window());
    }
    if (OnPaint) {
        OnPaint(canvas, event->rect());
    }
}

void TClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Aligned controls move before the form hears of the new size.
    if (AlignBottom != nullptr) {
        AlignBottom->setGeometry(0, height() - AlignBottom->height(), width(),
                                 AlignBottom->height());
    }
    if (OnResize) {
        OnResize();
    }
}

}  // namespace volnaris
