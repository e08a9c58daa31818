#pragma once

#include <QWidget>

class QToolButton;

namespace volnaris::platform {

class TEdit;

/**
 * Two arrow buttons that keep a number in a buddy edit box.
 *
 * The position is the buddy's number while that parses within Min..Max, else the last valid one.
 * Setting a different position rewrites the buddy's text once; the arrows (and the Up/Down keys
 * in the buddy) step by one and stop at the ends.
 */
class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    /** Attaches the edit box and writes the position into it. */
    void SetBuddy(TEdit* buddy);
    TEdit* Buddy() const { return buddy_; }

    void SetRange(int min, int max);
    int Min() const { return min_; }
    int Max() const { return max_; }

    /** The buddy's number when valid, else the last valid position (which it also remembers). */
    int Position();
    /** Moves to `value` (kept within the range); rewrites the buddy only if the position changes.
     */
    void SetPosition(int value);
    /** What an arrow does: one step up (+1) or down (−1), stopping at the ends. */
    void Step(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TEdit* buddy_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

}  // namespace volnaris::platform
