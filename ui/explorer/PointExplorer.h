#pragma once

#include <QSize>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "PointAnalysis.h"
#include "ProbeHistory.h"
#include "SimulationState.h"

class QLabel;
class QTableWidget;

namespace volnaris {

class TTimeChart;
class TPhasorDiagram;

/**
 * The tool window "Исследование точки": what happens at the probe point and why. A time chart
 * of the probe's two values, the phasors of the selected source's wavelength, a table of every
 * source (and, with a wall, every source's mirror image) against the selected one, and the steady
 * amplitude with where the point lies in the pattern.
 */
class TPointExplorer : public QWidget {
    Q_OBJECT
public:
    /** Frames the time chart looks back. */
    static constexpr int ChartFrames = 240;
    /**
     * The smallest size: beside the window at its start size on a 1024 × 768 screen, and over the
     * field below Young's slits when the window fills that screen.
     */
    static constexpr QSize Smallest{480, 350};

    explicit TPointExplorer(QWidget* owner);

    /** Shows `point` of `state` as its current frame has it. */
    void ShowPoint(const TSimulationState& state, TProbePoint point);

    const TTimeChart* Chart() const { return chart_; }
    const TPhasorDiagram* Phasors() const { return phasors_; }
    const QTableWidget* Table() const { return table_; }

private:
    void ShowTable();
    /** Makes the table as high as `rows` rows. */
    void FitTable(int rows);
    void ShowSummary(const TSimulationState& state);

    QLabel* point_ = nullptr;
    TTimeChart* chart_ = nullptr;
    TPhasorDiagram* phasors_ = nullptr;
    QLabel* amplitude_ = nullptr;
    QLabel* place_ = nullptr;
    QLabel* gray_ = nullptr;
    QTableWidget* table_ = nullptr;
    TPointAnalysis analysis_;
    TProbeTrace trace_{ChartFrames};
    QStringList shownCells_;  ///< what the table holds, to leave it alone when nothing changed
};

/** The gray levels of one field point in the two pictures of the field. */
struct TPointGrays {
    std::uint8_t Amplitude = 0;     ///< the amplitude map's pixel
    std::uint8_t Displacement = 0;  ///< the moving picture's pixel in the current frame
};

/**
 * The grays at `point`, worked out as the two pictures draw them, whether or not the current
 * frame was rendered; `steadyAmplitude` is A there when it is already known.
 */
TPointGrays PointGrays(const TSimulationState& state, TProbePoint point,
                       std::optional<double> steadyAmplitude = std::nullopt);

/** "Серый: на картине амплитуды N, на картинке смещения M". */
QString GrayText(const TPointGrays& grays);

/** The table's "№" of a row: the slot, or for a mirror image "N′ отражение". */
QString SlotText(const TSourceAtPoint& at);

/** The table's text for a phase relation: "в фазе", "в противофазе" or nothing. */
QString RelationText(TPhaseRelation relation);

/** The sentence on where the point lies in the pattern. */
QString PlaceText(TPatternPlace place);

}  // namespace volnaris
