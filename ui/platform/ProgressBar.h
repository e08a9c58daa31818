#pragma once

#include <QProgressBar>

namespace volnaris::platform {

/**
 * A progress bar whose painted level always follows its position. Qt's own bar repaints only
 * when the value moves by about one chunk since its last paint, so small steps, and a return to
 * a value it never painted, would leave the old level on screen.
 */
class TProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget* parent = nullptr) : QProgressBar(parent) {}

    /** Sets the value and repaints the bar whenever it changes. */
    void SetPosition(int value);
};

}  // namespace volnaris::platform
