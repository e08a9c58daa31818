#pragma once

#include <QWidget>
#include <functional>

namespace volnaris {

/**
 * The window's client area: the controls' parent. It paints through the form's paint handler,
 * keeps the bottom strip aligned to its bottom edge and reports its resizes.
 */
class TClientArea : public QWidget {
    Q_OBJECT
public:
    explicit TClientArea(QWidget* parent = nullptr);

    std::function<void(QPainter& canvas, const QRect& dirty)> OnPaint;
    /** Where OnPaint covers every pixel: the background there is not erased first. */
    std::function<QRect()> PaintedArea;
    std::function<void()> OnResize;
    /** Kept across the client area's bottom edge at its own height. */
    QWidget* AlignBottom = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace volnaris
