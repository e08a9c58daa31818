/*
 * Swaps the painter's zoom for plain screen pixels during an object's life; the destructor's
 * restore must come before any outer one.
 */
#include "marks/ScreenSized.h"

#include <QPainter>

namespace volnaris {

double ScreenScale(const QPainter& painter) {
    const double scale = painter.worldTransform().m11();
    return scale > 0 ? scale : 1.0;
}

TScreenSized::TScreenSized(QPainter& painter, const QRectF& fieldBox)
    : painter_(painter), box_(fieldBox) {
    painter_.save();
    const double scale = ScreenScale(painter_);
    if (scale != 1.0) {
        // Mapped before the reset, which discards the zoom and offset that place the box.
        const QPointF at = painter_.worldTransform().map(fieldBox.topLeft());
        painter_.resetTransform();
        box_ = QRectF(at, fieldBox.size() * scale);
    }
}

TScreenSized::~TScreenSized() {
    painter_.restore();
}

}  // namespace volnaris
