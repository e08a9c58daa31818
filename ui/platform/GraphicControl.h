#pragma once

#include <QWidget>

namespace volnaris::platform {

/**
 * A window-less control's mouse as the field and the marker expect it: a left-button press
 * captures the mouse until that button is released, so moves and releases outside still arrive
 * (coordinates relative to this control, possibly negative); other buttons do not capture, and
 * their moves and releases count only over the control.
 */
class TGraphicControl : public QWidget {
    Q_OBJECT
public:
    explicit TGraphicControl(QWidget* parent = nullptr);

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    /** An arrow key, Enter or Return pressed while the control has the focus. */
    void KeyDown(int key, Qt::KeyboardModifiers shift);
    /** The control took or lost the keyboard focus. */
    void FocusChanged(bool focused);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool leftCaptured_ = false;
};

/** The 5 × 5 marker: a red disc with a black one-pixel outline. */
class TShape : public TGraphicControl {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace volnaris::platform
