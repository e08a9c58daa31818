#include "ClientArea.h"

#include <QPaintEvent>
#include <QPainter>

namespace volnaris {

TClientArea::TClientArea(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void TClientArea::paintEvent(QPaintEvent* event) {
    if (OnPaint) {
        QPainter canvas(this);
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
