#pragma once

#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "SimulationState.h"

class QComboBox;
class QPainter;
class QRadioButton;
#include "measure/LineEnergy.h"
#include "measure/LineSamples.h"
#include "measure/Segment.h"

namespace volnaris {

/**
 * The tool window "Экран": the field along the screen line. The displacement of the frame moves
 * inside a band up to the largest displacement each pixel reaches, on the probe bars' scale; with
 * one wavelength that is the amplitude A of the amplitude map, with several A is drawn dashed
 * inside it. Below, the distance along the line in pixels; above, a choice: the same distance in
 * wavelengths of the selected source, or the path difference to another source of its
 * wavelength. The maxima and minima of A are marked, and pointing at the graph reads the
 * position, the displacement and A, as the point explorer gives them.
 *
 * Switched to the intensity, it shows I = (A/655)² instead, a source of amplitude h alone giving
 * h², from 0 up to the bound chosen beside the switch, with the mean of I along the line beside
 * the sum of what the waves give one at a time.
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
    /** The band's half-height at each sample, on the scale of Shown(): the curve stays inside. */
    const std::vector<double>& Envelope() const { return envelope_; }
    /** Whether A is drawn apart from the band: the waves have more than one wavelength. */
    bool AmplitudeApart() const { return apart_; }
    /** What pointing shows now: the position and both values; empty when nothing is pointed at. */
    QString Readout() const;

    /** The choices of the upper scale, as the window lists them; the first is the distance. */
    QStringList UpperScales() const;
    /** Chooses upper scale `index` of UpperScales(). */
    void ChooseUpperScale(int index);
    /** Where the upper scale's labelled ticks stand (x in the widget) and what they read. */
    const std::vector<std::pair<int, QString>>& UpperLabels() const { return upperLabels_; }

    /** Whether the graph shows the intensity, not the displacement. */
    bool ShowsIntensity() const { return intensity_; }
    /** Switches between the displacement and the intensity, as the window's switch does. */
    void ShowIntensity(bool on);
    /** The choices of the intensity's bound, as the window lists them. */
    QStringList IntensityBounds() const;
    /** Chooses bound `index` of IntensityBounds(). */
    void ChooseIntensityBound(int index);
    /** The intensity at the top of the plot, in units of 655². */
    double IntensityTop() const;
    /** The intensity along the line, in the model's units (A², not 655²). */
    const TLineEnergy& Energy() const { return energy_; }
    /** The mean and the sum the intensity graph writes under it; empty for the displacement. */
    QString EnergyText() const;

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
        std::optional<TWall> Wall;
        TSegment Segment;

        bool operator==(const TKey&) const = default;
    };

    QRect Plot() const;
    /** Rebuilds the upper scale's choices for new sources, keeping the partner if it stays. */
    void ListPartners(const TSimulationState& state);
    /** The path difference to the partner at each sample, in the selected source's λ. */
    void MeasurePathDifferences(const TSimulationState& state);
    void DrawUpperScale(QPainter& painter, double perPixel);
    int XAt(double s) const;
    int YAt(double value) const;
    /** The row of intensity `value` (in units of 655²) on the intensity's scale. */
    int YAtIntensity(double value) const;
    /** Places the switch, the bound and the upper scale's choice in their rows. */
    void PlaceChoices();
    /** The probe bars' scale, the band and A inside it; the intensity, its mean and sum. */
    void DrawDisplacement(QPainter& painter);
    void DrawIntensity(QPainter& painter);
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
    std::vector<double> envelope_;
    bool apart_ = false;
    int sourceCount_ = 1;
    int wavelength_ = 0;             ///< λ of the selected source in pixels; 0 without a selection
    double length_ = 0;              ///< the segment's length in pixels
    int selected_ = 0;               ///< the selected slot, 0 without one
    std::vector<int> partners_;      ///< the other slots of the selected source's λ
    std::optional<int> partner_;     ///< the upper scale's partner; none: the distance
    std::vector<double> pathWaves_;  ///< per sample, with a partner
    std::vector<std::pair<int, QString>> upperLabels_;
    QComboBox* upperChoice_ = nullptr;
    QRadioButton* displacementChoice_ = nullptr;
    QRadioButton* intensityChoice_ = nullptr;
    QComboBox* boundChoice_ = nullptr;
    bool intensity_ = false;
    int bound_ = 0;  ///< 0: the largest I along the line; 1: all the waves in phase
    TLineEnergy energy_;

    std::vector<QPoint> trace_;        ///< the displacement curve, columns fixed, rows per frame
    std::vector<std::size_t> breaks_;  ///< where the samples jump a gap, a polyline ends
    QPixmap backdrop_;
    bool backdropStale_ = true;
    std::optional<int> pointerX_;
};

}  // namespace volnaris
