#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "SimulationState.h"
#include "measure/LineSamples.h"
#include "measure/Segment.h"

namespace volnaris {

/**
 * The tool window "Экран": the field along the screen line. The displacement of the frame moves
 * inside the envelope ±A of the amplitude map, both on the probe bars' scale; below, the distance
 * along the line in pixels, above it in wavelengths of the selected source; the maxima and
 * minima of A are marked, and pointing at the graph reads the position and both values.
 */
class TScreenGraph : public QWidget {
    Q_OBJECT
public:
    explicit TScreenGraph(QWidget* owner);

    /** The smallest size the graph stays readable at. */
    static constexpr QSize Smallest{360, 200};

    /**
     * Follows the field along `segment` for the state's current frame. The line is sampled again
     * only when the segment, the sources, the selection, the damping or the field differ from
     * last time; otherwise only the displacements are read again. With `frameBehind` the frame
     * of the current phase was not rendered (the amplitude map animates), and the displacements
     * are worked out pixel by pixel as the probe does then.
     */
    void Follow(const TSimulationState& state, const TSegment& segment, bool frameBehind);

    /** The samples of the line, with the displacements of the last rendered frame. */
    const std::vector<TLineSample>& Samples() const { return samples_; }
    /** What the graph shows at each sample: the probe's "all" bar reading there. */
    const std::vector<std::int32_t>& Shown() const { return shown_; }
    /** The maxima and minima of A the graph marks: those that stand out on its scale. */
    const std::vector<TLineExtremum>& Extrema() const { return extrema_; }
    /** What pointing shows now: the position and both values; empty when nothing is pointed at. */
    QString Readout() const;

    /** The user closed the window. */
    std::function<void()> OnClosed;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /** What the samples depend on besides the phase. */
    struct TKey {
        std::vector<TSource> Sources;
        std::int32_t SelIndex = 0;
        double Damping = 0;
        std::int32_t FieldWidth = 0;
        std::int32_t FieldHeight = 0;
        TSegment Segment;

        bool operator==(const TKey&) const = default;
    };

    QRect Plot() const;
    int XAt(double s) const;
    int YAt(double value) const;
    /** Places the samples' columns on the plot; after a new sampling or a resize. */
    void PlaceColumns();
    /** Draws everything that does not move with the frames into the backdrop. */
    void DrawBackdrop();
    /** The sample under column `x` of the widget, if the pointer is over the plot. */
    std::optional<std::size_t> SampleUnder(int x) const;

    const int barLimit_;  ///< the probe bars' ends: the "all" bar reads ±this there
    std::optional<TKey> key_;
    std::vector<TLineSample> samples_;
    std::vector<std::int32_t> shown_;
    std::vector<TLineExtremum> extrema_;
    int sourceCount_ = 1;
    int wavelength_ = 0;  ///< λ of the selected source in pixels; 0 without a selection
    double length_ = 0;   ///< the segment's length in pixels

    std::vector<QPoint> trace_;        ///< the displacement curve, columns fixed, rows per frame
    std::vector<std::size_t> breaks_;  ///< where the samples jump a gap, a polyline ends
    QPixmap backdrop_;
    bool backdropStale_ = true;
    std::optional<int> pointerX_;
};

}  // namespace volnaris
