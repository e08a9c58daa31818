#pragma once

#include <QRectF>

class QPainter;

namespace volnaris {

/** Screen pixels per field pixel on `painter`: the field's zoom, 1 on a picture. */
double ScreenScale(const QPainter& painter);

/**
 * Keeps text and the boxes around it at the size the window's font gives them, whatever the
 * field's zoom: while it lives, `painter` draws in screen pixels, where Box() covers what
 * `fieldBox` covers in field pixels.
 */
class TScreenSized {
public:
    TScreenSized(QPainter& painter, const QRectF& fieldBox);
    ~TScreenSized();
    TScreenSized(const TScreenSized&) = delete;
    TScreenSized& operator=(const TScreenSized&) = delete;

    QRectF Box() const { return box_; }

private:
    QPainter& painter_;
    QRectF box_;
};

}  // namespace volnaris
