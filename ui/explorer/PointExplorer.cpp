/*
 * Explains one field point in text, a chart, an arrow diagram and a table. ShowPoint runs the
 * analysis once, keeps it in analysis_, and then feeds the chart, the arrows, the summary and the
 * table from it, so these agree on the same frame. The free functions turn single results into the
 * wording shown. The chart's past values live in trace_, which is updated on each ShowPoint call,
 * while the table is rebuilt just when its texts or the selection differ from the last ones shown.
 */
#include "PointExplorer.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>

#include "AmplitudeMap.h"
#include "FieldMath.h"
#include "ProbeHistory.h"
#include "Waves.h"
#include "explorer/PhasorDiagram.h"
#include "explorer/TimeChart.h"
#include "marks/DecimalText.h"
#include "marks/SourceColours.h"

namespace volnaris {
namespace {

// The order is shared by three places: these values, Headers below, and the sequence in which
// ShowTable appends a row's texts. A column added or moved in one must change in the others;
// ColumnCount has to stay last, as it is the row length used to index the flat list of cells.
enum Column {
    ColumnSlot,
    ColumnDistance,
    ColumnDistanceWaves,
    ColumnAmplitude,
    ColumnPath,
    ColumnPathWaves,
    ColumnPhase,
    ColumnRelation,
    ColumnCount
};

const char* const Headers[ColumnCount] = {"№",         "r, пикс.", "r, λ",         "Амплитуда",
                                          "Δr, пикс.", "Δr, λ",    "Разность фаз", ""};

}  // namespace

QString SlotText(const TSourceAtPoint& at) {
    return at.Image ? QStringLiteral("%1′ отражение").arg(at.Slot) : QString::number(at.Slot);
}

TPointGrays PointGrays(const TSimulationState& state, TProbePoint point,
                       std::optional<double> steadyAmplitude) {
    // The test is whether a value was passed, not whether it is nonzero: a known amplitude of 0 is
    // used as it is, and the steady waves are set up just when the caller has none.
    const double amplitude =
        steadyAmplitude ? *steadyAmplitude : TSteadyWaves(state).AmplitudeAt(point.X, point.Y);
    return {AmplitudeGray(amplitude, state.MaxAmplitude),
            grayValue(pixelSum(state, point.X, point.Y), state.MaxAmplitude)};
}

QString GrayText(const TPointGrays& grays) {
    return QStringLiteral("Серый: на картине амплитуды %1, на картинке смещения %2")
        .arg(grays.Amplitude)
        .arg(grays.Displacement);
}

QString RelationText(TPhaseRelation relation) {
    switch (relation) {
        case TPhaseRelation::InPhase:
            return QStringLiteral("в фазе");
        case TPhaseRelation::Antiphase:
            return QStringLiteral("в противофазе");
        // Both leave the cell empty; a different frequency is already named in the phase column.
        case TPhaseRelation::Other:
        case TPhaseRelation::OtherFrequency:
            break;
    }
    return {};
}

QString PlaceText(TPatternPlace place) {
    switch (place) {
        case TPatternPlace::Maximum:
            return QStringLiteral("Точка на максимуме: волны приходят в фазе.");
        case TPatternPlace::Minimum:
            return QStringLiteral("Точка на минимуме: волны гасят друг друга.");
        case TPatternPlace::Between:
            return QStringLiteral("Точка между максимумом и минимумом.");
        case TPatternPlace::NoInterference:
            break;
    }
    return QStringLiteral("Интерференции нет: нет двух источников с одной длиной волны.");
}

// As a Qt::Tool window it floats as a window of its own although it has an owner, and the owner
// deletes it. The child widgets made here belong to it in the same way, so the raw pointers need
// no deleting.
TPointExplorer::TPointExplorer(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setWindowTitle(QStringLiteral("Исследование точки"));
    setObjectName(QStringLiteral("PointExplorer"));

    point_ = new QLabel(this);
    point_->setObjectName(QStringLiteral("LabelPoint"));
    chart_ = new TTimeChart(this);
    chart_->setObjectName(QStringLiteral("Chart"));
    phasors_ = new TPhasorDiagram(this);
    phasors_->setObjectName(QStringLiteral("Phasors"));
    amplitude_ = new QLabel(this);
    amplitude_->setObjectName(QStringLiteral("LabelAmplitude"));
    place_ = new QLabel(this);
    place_->setObjectName(QStringLiteral("LabelPlace"));
    gray_ = new QLabel(this);
    gray_->setObjectName(QStringLiteral("LabelGray"));
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("Table"));

    QStringList headers;
    for (const char* header : Headers) {
        headers << QString::fromUtf8(header);
    }
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    // No scroll bars: FitTable gives the table the height of its rows, and a bar would take room
    // from that exact fit.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(chart_, 1);
    pictures->addWidget(phasors_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(point_);
    layout->addLayout(pictures, 1);
    layout->addWidget(amplitude_);
    layout->addWidget(place_);
    layout->addWidget(gray_);
    layout->addWidget(table_);
    // Until the first ShowPoint there are no rows, yet the table already takes the height of one,
    // so the layout starts near its later shape.
    FitTable(1);
    setMinimumSize(Smallest);
    resize(640, 520);
}

void TPointExplorer::FitTable(int rows) {
    // As high as its rows, no higher: the pictures above get what two sources leave free, and
    // the window fits below Young's slits on a 1024 × 768 screen.
    const int rowHeight = table_->verticalHeader()->defaultSectionSize();
    // Header, rows and the frame's two edges: with a header of 24, rows of 30 and a frame of 1,
    // two rows need 24 + 60 + 2 = 86 pixels. The upper limit is twice MaxSources because each
    // source may add a mirror image.
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                           std::clamp(rows, 1, 2 * MaxSources) * rowHeight +
                           2 * table_->frameWidth());
}

void TPointExplorer::ShowPoint(const TSimulationState& state, TProbePoint point) {
    // This must come first: ShowSummary and ShowTable take no analysis as an argument but read
    // this member.
    analysis_ = AnalysePoint(state, point);
    const bool onField =
        point.X >= 0 && point.Y >= 0 && point.X < state.FieldWidth && point.Y < state.FieldHeight;
    // 0 means that no source is selected. A positive value indexes state.Sources directly, without
    // subtracting one, so it is checked before each such use.
    const int selected = analysis_.Selected;
    QString where = QStringLiteral("Точка (%1;%2)").arg(point.X).arg(point.Y);
    if (!onField) {
        where += QStringLiteral(", за краем поля");
    }
    if (selected > 0) {
        where += QStringLiteral(" — выбранный источник %1, λ = %2")
                     .arg(selected)
                     .arg(int{state.Sources[selected].Len});
    } else {
        where += QStringLiteral(" — источник не выбран");
    }
    point_->setText(where);

    // The trace is updated even when nothing is selected. The colour is then that of slot 1, so
    // that SourceColour is not asked for slot 0; the chart leaves the selected source out of its
    // legend in that case.
    chart_->SetHistory(trace_.Update(state, point), FrameNumber(state.Phase), selected,
                       SourceColour(std::max(selected, 1)));

    std::vector<TPhasorArrow> arrows;
    for (const TSourceAtPoint& at : analysis_.Sources) {
        // Arrows can be added up only at a common frequency. Waves of another length turn at
        // another rate, so their sum would not be one steady vector; they still have their rows in
        // the table.
        if (at.SameWavelength) {
            arrows.push_back({at.PhasorRe, at.PhasorIm, SourceColour(at.Slot)});
        }
    }
    phasors_->SetPhasors(
        std::move(arrows),
        selected > 0 ? QStringLiteral("Векторы волн с λ = %1").arg(int{state.Sources[selected].Len})
                     : QString());
    ShowSummary(state);
    ShowTable();
    // The two pictures' pixels, for the numbers the lessons quote; off the field there are none.
    if (onField && state.SourceCount > 0) {
        // With a selected source the analysis has already worked out the amplitude and it is
        // reused. Without one, nullopt makes PointGrays compute it, so the grays are shown even
        // when the summary is empty.
        gray_->setText(GrayText(PointGrays(
            state, point, selected > 0 ? std::optional(analysis_.SteadyAmplitude) : std::nullopt)));
    } else {
        gray_->clear();
    }
}

void TPointExplorer::ShowSummary(const TSimulationState& state) {
    // The labels are cleared, not left alone, or the text of the source selected before would
    // remain.
    if (analysis_.Selected < 1) {
        amplitude_->clear();
        place_->clear();
        return;
    }
    // A fraction of the maximum, not a percentage: an amplitude of 500 with a maximum of 2000
    // gives 0.25.
    const double share = analysis_.SteadyAmplitude / state.MaxAmplitude;
    amplitude_->setText(QStringLiteral("Амплитуда колебаний A = %1 (%2 от max)")
                            .arg(DecimalText(analysis_.SteadyAmplitude, 0), DecimalText(share, 2)));
    const TWaves waves = WavesOf(state);
    const TProbePoint at = analysis_.Point;
    // The medium is asked before the pattern's verdict is used: behind the wall the point is at
    // rest, and a sentence about a maximum or minimum would mislead.
    place_->setText(waves.InMediumAt(at.X, at.Y)
                        ? PlaceText(analysis_.Place)
                        : QStringLiteral("Точка за стенкой: там среда покоится."));
}

void TPointExplorer::ShowTable() {
    QStringList cells;
    for (const TSourceAtPoint& at : analysis_.Sources) {
        cells << SlotText(at) << DecimalText(at.Distance, 2) << DecimalText(at.DistanceWaves, 2)
              << DecimalText(at.Amplitude, 0) << DecimalText(at.PathDifference, 2)
              << DecimalText(at.PathDifferenceWaves, 2)
              << (at.SameWavelength ? DecimalText(at.PhaseDifference, 1) + QStringLiteral("°")
                                    : QStringLiteral("другая частота"))
              << RelationText(at.Relation);
    }
    // One entry past the last row, never shown as a cell. It makes the comparison notice a new
    // selection, which moves the bold row, even if the texts were all the same.
    cells << QString::number(analysis_.Selected);
    // The numbers change with the point and the sources, not with time: most frames leave the
    // table as it is.
    if (cells == shownCells_) {
        return;
    }
    shownCells_ = cells;
    const int rows = static_cast<int>(analysis_.Sources.size());
    table_->setRowCount(rows);
    FitTable(rows);
    for (int row = 0; row < rows; ++row) {
        const TSourceAtPoint& at = analysis_.Sources[static_cast<std::size_t>(row)];
        const int slot = at.Slot;
        for (int column = 0; column < ColumnCount; ++column) {
            // The texts lie row after row, eight to a row: row 1, column 3 is entry 11.
            auto* item = new QTableWidgetItem(cells[row * ColumnCount + column]);
            item->setTextAlignment(column == ColumnRelation ? Qt::AlignLeft | Qt::AlignVCenter
                                                            : Qt::AlignRight | Qt::AlignVCenter);
            if (column == ColumnSlot) {
                item->setForeground(SourceColour(slot));
            }
            // A mirror image carries its source's slot number, so the slot alone would make both
            // rows bold.
            if (slot == analysis_.Selected && !at.Image) {
                QFont bold = table_->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The table takes ownership of the item and deletes the one it replaces.
            table_->setItem(row, column, item);
        }
    }
}

}  // namespace volnaris
