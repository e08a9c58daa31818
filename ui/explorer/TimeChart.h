#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "PointProbe.h"

namespace volnaris {

/**
 * The probe's two values over the last frames: the summed displacement and the selected
 * source's own wave, each on the scale of its probe bar (the bar's maximum at the top, its
 * minimum at the bottom), with the zero line; the newest frame is at the right edge.
 */
class TTimeChart : public QWidget {
    Q_OBJECT
public:
    explicit TTimeChart(QWidget* parent = nullptr);

    /** The values, oldest first, the last one of frame `lastFrame`; `colour` draws the selected. */
    void SetHistory(std::vector<TProbeValues> values, std::int64_t lastFrame, int selected,
                    QColor colour);

    const std::vector<TProbeValues>& Values() const { return values_; }

    QSize sizeHint() const override { return {420, 170}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect PlotRect() const;
    void PaintBackground();

    QPixmap background_;  ///< the axes, marks and legend; null when they must be drawn again
    std::vector<TProbeValues> values_;
    std::int64_t lastFrame_ = 0;
    int selected_ = 0;
    QColor colour_;
};

}  // namespace volnaris
