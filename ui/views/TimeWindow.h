#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "SimulationState.h"

class QAction;
class QLabel;
class QPushButton;

namespace volnaris {

/** What the tool window "Время" shows. */
struct TTimeReadings {
    std::int64_t Frame = 0;      ///< the frame shown, counted from the start
    double FramesPerSecond = 0;  ///< the animation's pace
    /** The selected source and its slot, when one is selected. */
    std::optional<TSource> Selected;
    int Slot = 0;
    bool StopwatchRunning = false;
    std::int64_t StopwatchFrames = 0;
    double StopwatchSeconds = 0;
};

/** "n кадр", "n кадра" or "n кадров", as the number asks. */
QString FramesText(std::int64_t n);

/**
 * The tool window "Время": the frame shown and its time at the animation's pace, the period,
 * frequency and speed of the selected source's wave, and the stopwatch.
 */
class TTimeWindow : public QWidget {
    Q_OBJECT
public:
    /** `stopwatch` is the menu's switch, which the window's button works too. */
    TTimeWindow(QWidget* owner, QAction* stopwatch);

    void Show(const TTimeReadings& readings);

    QString FrameText() const;
    QString WaveText() const;
    QString StopwatchText() const;

private:
    QLabel* frame_ = nullptr;
    QLabel* wave_ = nullptr;
    QLabel* stopwatch_ = nullptr;
    QPushButton* button_ = nullptr;
};

}  // namespace volnaris
