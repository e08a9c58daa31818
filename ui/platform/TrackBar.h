#pragma once

#include <QSlider>

namespace volnaris::platform {

/**
 * A horizontal slider whose tick marks sit just under its groove and handle. Qt's styles draw
 * them at the bottom edge of the control, where the damping scale's digits begin.
 */
class TTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TTrackBar(QWidget* parent = nullptr);

    /** The x of each tick mark's centre, from the minimum up, in the control's pixels. */
    QList<int> TickCentres() const;
    /** The rows the tick marks take: from just under the handle, this many pixels down. */
    static constexpr int TickLength = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace volnaris::platform
