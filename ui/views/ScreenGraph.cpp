/*
 * Plots displacement or intensity along a line on the field. Follow samples the line and derives
 * extrema, partners, path differences and the envelope when its key changes; for other frames it
 * just updates the displacements. Drawing is split the same way: scales, envelope and marks go
 * into a cached pixmap, while paintEvent lays the moving trace and the readout over it. Whatever
 * alters the plot's geometry must go through PlaceColumns, which recomputes the positions and
 * marks the pixmap stale. Samples, trace and shown values share one index.
 */
#include "views/ScreenGraph.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "FieldMath.h"
#include "MainFormLayout.h"
#include "marks/DecimalText.h"

namespace volnaris {
namespace {

// Holds the names of the left scale, which end 7 pixels short of the plot, and the 4-pixel ticks
// beside it.
constexpr int MarginLeft = 44;
constexpr int MarginRight = 14;
// Below the choice of the upper scale: room for its labels.
constexpr int MarginTop = 30;
constexpr int ChoiceTop = 4;
// Two rows of text go here: the tick labels and, under them, the name of the scale.
constexpr int MarginBottom = 34;
// The closest two labelled ticks of a scale may come, in screen pixels.
constexpr int LabelSpacing = 48;
// A maximum next to a minimum less than this share of the scale apart is not marked.
constexpr double VisibleShare = 0.04;

const QColor TraceColour(0x1F, 0x4E, 0xA8);
const QColor EnvelopeFill(0xE4, 0xEC, 0xFA);
const QColor EnvelopeEdge(0x7A, 0x8C, 0xB0);
const QColor AmplitudeLine(0x3A, 0x55, 0x8A);
const QColor MaximumColour(0xD6, 0x27, 0x28);
const QColor MinimumColour(0x2C, 0x2C, 0x2C);
const QColor MeanColour(0xD0, 0x6A, 0x00);
const QColor OwnColour(0x1E, 0x7A, 0x3A);

// The intensity is shown in units of 655²: a source of amplitude h alone gives h².
constexpr double IntensityUnit = static_cast<double>(UnitAmplitude) * UnitAmplitude;

double IntensityOf(double amplitude) {
    // Intensity grows with the square of the amplitude: two waves of height 1 in phase reach A =
    // 1310 and give 4, not 2.
    return amplitude * amplitude / IntensityUnit;
}

/** A step of 1, 2 or 5 times a power of ten at least `least` long. */
double RoundStep(double least) {
    // The factors 2, 2.5 and 2 lead through 1, 2, 5 and 10, then repeat a decade higher. For a
    // least of 12 the step passes 10 and stops at 20. It starts from 1, so the result is not below
    // 1 however small the least.
    double step = 1;
    while (step < least) {
        for (const double factor : {2.0, 2.5, 2.0}) {
            step *= factor;
            if (step >= least) {
                break;
            }
        }
    }
    return step;
}

/**
 * The extrema without the ripples a slanted line's staircase of pixels puts into A: neighbouring
 * pairs closer than `least` are dropped, the closest first, until every step left is visible.
 */
std::vector<TLineExtremum> Prominent(const std::vector<TLineSample>& samples,
                                     std::vector<TLineExtremum> extrema, double least) {
    const auto step = [&](std::size_t i) {
        return std::abs(samples[extrema[i].Sample].Amplitude -
                        samples[extrema[i + 1].Sample].Amplitude);
    };
    // A maximum and the minimum beside it go together, so the rest still alternate. With
    // amplitudes 100, 40, 43, 10 and a least step of 5, the steps are 60, 3 and 33: 40 and 43 are
    // dropped, and 100 and 10 remain, 90 apart. Each round removes two entries, so the loop ends.
    while (extrema.size() >= 2) {
        std::size_t closest = 0;
        for (std::size_t i = 1; i + 1 < extrema.size(); ++i) {
            if (step(i) < step(closest)) {
                closest = i;
            }
        }
        if (step(closest) >= least) {
            break;
        }
        extrema.erase(extrema.begin() + static_cast<std::ptrdiff_t>(closest),
                      extrema.begin() + static_cast<std::ptrdiff_t>(closest) + 2);
    }
    return extrema;
}

/** A whole number with a true minus sign, as the theory lines are numbered. */
QString Signed(long value) {
    return QString::number(value).replace(QLatin1Char('-'), QChar(0x2212));
}

/** The band from rowAt(i, 1) down to rowAt(i, −1) over the columns first..last of `trace`. */
QPolygon Band(const std::vector<QPoint>& trace, std::size_t first, std::size_t last,
              const std::function<int(std::size_t, int)>& rowAt) {
    // The outline runs forward along the upper edge and back along the lower, so that its sides do
    // not cross. In the second loop the index is tested before it is decremented, which lets an
    // unsigned counter reach first, even 0, without wrapping: for 0 to 3 it visits 2, 1, 0.
    QPolygon band;
    for (std::size_t i = first; i < last; ++i) {
        band << QPoint(trace[i].x(), rowAt(i, 1));
    }
    for (std::size_t i = last; i-- > first;) {
        band << QPoint(trace[i].x(), rowAt(i, -1));
    }
    return band;
}

}  // namespace

TScreenGraph::TScreenGraph(QWidget* owner)
    : QWidget(owner, Qt::Tool), barLimit_(std::max(ControlLayout("ProgressAll").Max, 1)) {
    setWindowTitle(QStringLiteral("Экран"));
    setObjectName(QStringLiteral("ScreenGraph"));
    setMouseTracking(true);
    setMinimumSize(Smallest);
    // The backdrop covers the whole widget: no background to clear before each frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Opened by a drag on the field, it leaves the focus there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    upperChoice_ = new QComboBox(this);
    upperChoice_->setObjectName(QStringLiteral("UpperScale"));
    upperChoice_->setFocusPolicy(Qt::NoFocus);
    upperChoice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    upperChoice_->move(MarginLeft, ChoiceTop);
    // Entry 0 is permanent. ListPartners appends one entry for each partner after it, so entry i
    // stands for partners_[i - 1].
    upperChoice_->addItem(QStringLiteral("Вверху: расстояние вдоль линии в λ"));
    upperChoice_->adjustSize();
    // The activated signal answers the user's choice and not setCurrentIndex, so ListPartners can
    // restore the selection without calling ChooseUpperScale.
    connect(upperChoice_, &QComboBox::activated, this, &TScreenGraph::ChooseUpperScale);

    displacementChoice_ = new QRadioButton(QStringLiteral("Смещение"), this);
    displacementChoice_->setObjectName(QStringLiteral("ShowDisplacement"));
    intensityChoice_ = new QRadioButton(QStringLiteral("Интенсивность I = (A/655)²"), this);
    intensityChoice_->setObjectName(QStringLiteral("ShowIntensity"));
    boundChoice_ = new QComboBox(this);
    boundChoice_->setObjectName(QStringLiteral("IntensityBound"));
    boundChoice_->addItem(QStringLiteral("Шкала: до наибольшей I на линии"));
    boundChoice_->addItem(QStringLiteral("Шкала: до I всех волн в фазе"));
    for (QWidget* choice :
         {static_cast<QWidget*>(displacementChoice_), static_cast<QWidget*>(intensityChoice_),
          static_cast<QWidget*>(boundChoice_)}) {
        choice->setFocusPolicy(Qt::NoFocus);
    }
    // Checked before the signal is connected, so the starting state triggers no switch. One
    // connection serves both buttons: sibling radio buttons exclude each other, and choosing the
    // displacement sends toggled(false) from the intensity one.
    displacementChoice_->setChecked(true);
    boundChoice_->hide();
    connect(intensityChoice_, &QRadioButton::toggled, this, &TScreenGraph::ShowIntensity);
    connect(boundChoice_, &QComboBox::activated, this, &TScreenGraph::ChooseIntensityBound);
    // The choices are placed before the resize, whose height depends on where the upper scale's
    // box has ended up.
    PlaceChoices();
    resize(560, 260 + upperChoice_->y() - ChoiceTop + upperChoice_->sizeHint().height());
}

void TScreenGraph::PlaceChoices() {
    // Both heights are taken because the row must fit the taller control; each one is then centred
    // in it. The bound's box gets its place even while hidden, so it can be shown later without
    // moving the others. The upper scale's box goes below the row, and Plot() measures its top
    // from there.
    const int row =
        std::max(displacementChoice_->sizeHint().height(), boundChoice_->sizeHint().height());
    int x = MarginLeft;
    for (QWidget* choice :
         {static_cast<QWidget*>(displacementChoice_), static_cast<QWidget*>(intensityChoice_),
          static_cast<QWidget*>(boundChoice_)}) {
        choice->adjustSize();
        choice->move(x, ChoiceTop + (row - choice->height()) / 2);
        x += choice->width() + 10;
    }
    upperChoice_->move(MarginLeft, ChoiceTop + row + 2);
}

void TScreenGraph::ShowIntensity(bool on) {
    if (on == intensity_) {
        return;
    }
    // Set before the button is checked: when this is called from code, setChecked sends toggled
    // and enters this method again, and the test above then ends the second call.
    intensity_ = on;
    (on ? intensityChoice_ : displacementChoice_)->setChecked(true);
    boundChoice_->setVisible(on);
    // The text under the plot takes rows from it.
    PlaceColumns();
    update();
}

QStringList TScreenGraph::IntensityBounds() const {
    QStringList names;
    for (int i = 0; i < boundChoice_->count(); ++i) {
        names << boundChoice_->itemText(i);
    }
    return names;
}

void TScreenGraph::ChooseIntensityBound(int index) {
    if (index < 0 || index >= boundChoice_->count()) {
        return;
    }
    // The bound changes the vertical scale of a curve that lies in the backdrop, so the pixmap has
    // to be redrawn. The columns keep their places.
    bound_ = index;
    boundChoice_->setCurrentIndex(index);
    backdropStale_ = true;
    update();
}

double TScreenGraph::IntensityTop() const {
    // Bound 0 takes the largest intensity met on the line, the other the greatest possible one.
    // The result divides in YAtIntensity, so it must not be 0.
    const double top =
        (bound_ == 0 ? energy_.LargestIntensity : energy_.GreatestIntensity) / IntensityUnit;
    // A line where nothing moves still gets a scale.
    return top > 0 ? top : 1;
}

QString TScreenGraph::EnergyText() const {
    if (!intensity_ || samples_.empty()) {
        return {};
    }
    // DrawBackdrop splits this at the line break and paints two rows in the colours of the
    // matching lines, so the text must keep exactly two lines in this order.
    return QStringLiteral(
               "среднее I вдоль линии: %1 (сплошная)\nсумма I %2 поодиночке: %3 (штрихи)")
        .arg(DecimalText(energy_.MeanIntensity / IntensityUnit, 1),
             energy_.WithImages ? QStringLiteral("источников и их отражений")
                                : QStringLiteral("источников"),
             DecimalText(energy_.MeanOwnIntensity / IntensityUnit, 1));
}

QStringList TScreenGraph::UpperScales() const {
    QStringList names;
    for (int i = 0; i < upperChoice_->count(); ++i) {
        names << upperChoice_->itemText(i);
    }
    return names;
}

void TScreenGraph::ChooseUpperScale(int index) {
    // The number of partners is itself a valid index, because the distance entry comes before
    // them: with two partners, 0, 1 and 2 are accepted.
    if (index < 0 || index > static_cast<int>(partners_.size())) {
        return;
    }
    upperChoice_->setCurrentIndex(index);
    partner_ =
        index == 0 ? std::nullopt : std::optional(partners_[static_cast<std::size_t>(index - 1)]);
    backdropStale_ = true;
    update();
}

void TScreenGraph::ListPartners(const TSimulationState& state) {
    // A selection outside 1..SourceCount becomes 0, which leaves the partner list empty and later
    // turns off the scale in wavelengths.
    selected_ = state.SelIndex >= 1 && state.SelIndex <= state.SourceCount ? state.SelIndex : 0;
    partners_.clear();
    for (int k = 1; selected_ > 0 && k <= state.SourceCount; ++k) {
        // A path difference in wavelengths needs one wavelength for both sources, so those with
        // another Len are left out.
        if (k != selected_ && state.Sources[k].Len == state.Sources[selected_].Len) {
            partners_.push_back(k);
        }
    }
    while (upperChoice_->count() > 1) {
        upperChoice_->removeItem(1);
    }
    // The choice is carried over by source number, not by position in the list. If partners 2 and
    // 4 become 4 alone, a chosen 4 moves from entry 2 to entry 1; a partner that is gone falls
    // back to the distance scale.
    int chosen = 0;
    for (std::size_t i = 0; i < partners_.size(); ++i) {
        upperChoice_->addItem(QStringLiteral("Вверху: разность хода до источников %1 и %2 в λ")
                                  .arg(partners_[i])
                                  .arg(selected_));
        if (partner_ == partners_[i]) {
            chosen = static_cast<int>(i) + 1;
        }
    }
    upperChoice_->adjustSize();
    partner_ =
        chosen == 0 ? std::nullopt : std::optional(partners_[static_cast<std::size_t>(chosen - 1)]);
    upperChoice_->setCurrentIndex(chosen);
}

void TScreenGraph::MeasurePathDifferences(const TSimulationState& state) {
    pathWaves_.clear();
    if (selected_ == 0 || partners_.empty()) {
        return;
    }
    // Every partner's, so that a change of choice needs no new sampling: at most four a pixel.
    pathWaves_.reserve(samples_.size() * partners_.size());
    const TSource& self = state.Sources[selected_];
    for (const int partner : partners_) {
        const TSource& other = state.Sources[partner];
        for (const TLineSample& sample : samples_) {
            // As the point explorer measures Δr: its partner's distance less the selected one's.
            const double there = static_cast<double>(
                extendedDistance(squaredDistance(sample.X, sample.Y, other.X, other.Y)));
            const double here = static_cast<double>(
                extendedDistance(squaredDistance(sample.X, sample.Y, self.X, self.Y)));
            // Positive where the partner is farther away: distances of 130 and 100 with a
            // wavelength of 20 give 1.5.
            pathWaves_.push_back((there - here) / self.Len);
        }
    }
}

void TScreenGraph::Follow(const TSimulationState& state, const TSegment& segment,
                          bool frameBehind) {
    // The key copies the sources in use, from slot 1 to the count, so edits to unused slots do not
    // cause a new sampling. Anything else that the derived data comes to depend on belongs here
    // too, or it would stay out of date.
    TKey key{{state.Sources.begin() + 1, state.Sources.begin() + 1 + state.SourceCount},
             state.SelIndex,
             state.Damping,
             state.FieldWidth,
             state.FieldHeight,
             state.Wall,
             segment};
    if (!key_ || !(*key_ == key)) {
        key_ = std::move(key);
        samples_ = SampleLine(state, segment);
        energy_ = LineEnergy(state, samples_);
        // Held at 1 or more because the envelope and the amplitudes are divided by it, also on a
        // field without sources.
        sourceCount_ = std::max(state.SourceCount, 1);
        // Amplitudes are sums over the sources while the plot shows their mean, so the threshold
        // is multiplied by the count. With a bar limit of 1000 and 3 sources it is 0.04 * 1000 * 3
        // = 120 in A, or 40 on the drawn scale.
        extrema_ =
            Prominent(samples_, LineExtrema(samples_), VisibleShare * barLimit_ * sourceCount_);
        // This must come before the path differences, which read selected_ and partners_, and
        // after the sampling, since they are computed at the samples.
        ListPartners(state);
        wavelength_ = selected_ > 0 ? state.Sources[selected_].Len : 0;
        MeasurePathDifferences(state);
        length_ = SegmentLength(segment);
        envelope_.resize(samples_.size());
        apart_ = false;
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            // The grid rounds the sum to a whole unit: half a unit more is still inside.
            envelope_[i] = (samples_[i].Reach + 0.5) / sourceCount_;
            // One sample where the reach exceeds the amplitude is enough. The small relative
            // margin keeps rounding errors from counting as a difference.
            apart_ = apart_ || samples_[i].Reach > samples_[i].Amplitude * (1 + 1e-9);
        }
        // PlaceColumns reads shown_ for each sample, so it must have the new size first. The zeros
        // are temporary: the loop at the end of this method puts in the real values and rows.
        shown_.assign(samples_.size(), 0);
        PlaceColumns();
        if (frameBehind) {
            ComputeDisplacements(state, samples_);
        }
    } else if (frameBehind) {
        ComputeDisplacements(state, samples_);
    } else {
        RefreshDisplacements(state, samples_);
    }
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        // The "all" bar's reading: the sum over the sources, truncated as the probe does it.
        shown_[i] = state.SourceCount == 0 ? 0 : samples_[i].Displacement / state.SourceCount;
        // Just the row is updated here; the column stays as PlaceColumns left it, since it depends
        // on the line and the widget's size and not on the frame.
        trace_[i].setY(YAt(shown_[i]));
    }
    update();
}

QString TScreenGraph::Readout() const {
    if (!pointerX_) {
        return {};
    }
    // The nearest sample is looked up anew on each call, so the text follows the frames even while
    // the pointer rests.
    const std::optional<std::size_t> under = SampleUnder(*pointerX_);
    if (!under) {
        return {};
    }
    const TLineSample& sample = samples_[*under];
    QString text = QStringLiteral("(%1;%2)  s = %3 пикс.")
                       .arg(sample.X)
                       .arg(sample.Y)
                       .arg(DecimalText(sample.S, 1));
    if (partner_) {
        // The search finds its entry, because partner_ is taken from partners_ wherever it is set
        // and is chosen again when the list is rebuilt.
        const std::size_t column = static_cast<std::size_t>(
            std::find(partners_.begin(), partners_.end(), *partner_) - partners_.begin());
        text += QStringLiteral("   разность хода %1 λ")
                    .arg(DecimalText(pathWaves_[column * samples_.size() + *under], 2));
    } else if (wavelength_ > 0) {
        text += QStringLiteral(" = %1 λ").arg(DecimalText(sample.S / wavelength_, 2));
    }
    // In the point explorer's units: the sum over the sources, and its A.
    text += QStringLiteral("\nсмещение %1   амплитуда A = %2")
                .arg(sample.Displacement)
                .arg(DecimalText(sample.Amplitude, 0));
    if (intensity_) {
        text += QStringLiteral("   I = %1").arg(DecimalText(IntensityOf(sample.Amplitude), 1));
    }
    if (apart_) {
        text += QStringLiteral("\nразные λ: смещение не выходит за ±%1")
                    .arg(DecimalText(sample.Reach, 0));
    }
    return text;
}

QRect TScreenGraph::Plot() const {
    const int top = upperChoice_->y() + upperChoice_->height() + MarginTop;
    // The intensity's mean and sum take two rows under the distance's scale.
    const int bottom = MarginBottom + (intensity_ ? 2 * fontMetrics().height() + 4 : 0);
    // Built from its corner points, which both belong to the rectangle, hence the -1 on the right
    // and below. At a width of 560 the columns run from 44 to 545, which is 502 of them.
    return QRect(QPoint(MarginLeft, top), QPoint(width() - 1 - MarginRight, height() - 1 - bottom));
}

int TScreenGraph::XAt(double s) const {
    const QRect plot = Plot();
    // A line with no length has no scale, so its samples share the left column and the division is
    // avoided.
    if (length_ <= 0) {
        return plot.left();
    }
    // Scaled by the width less one, so that the end of the line falls on the last column: with
    // columns 44 to 545, s = length_ gives 44 + 501 = 545.
    return plot.left() + static_cast<int>(std::lround(s / length_ * (plot.width() - 1)));
}

int TScreenGraph::YAt(double value) const {
    const QRect plot = Plot();
    const double half = (plot.height() - 1) / 2.0;
    // Zero lies in the middle, barLimit_ on the top row and -barLimit_ on the bottom one. With the
    // top at 100 and a height of 201, half the limit lands on row 150. The clamp keeps a huge
    // value within int when it is rounded; it does not confine the row to the plot, which is left
    // to clipping.
    const double y = plot.top() + half - value / barLimit_ * half;
    return static_cast<int>(std::lround(std::clamp(y, -1.0e6, 1.0e6)));
}

int TScreenGraph::YAtIntensity(double value) const {
    const QRect plot = Plot();
    // Unlike the displacement, intensity has no negative side, so zero is the bottom row and
    // IntensityTop() the top one.
    const double y = plot.bottom() - value / IntensityTop() * (plot.height() - 1);
    return static_cast<int>(std::lround(std::clamp(y, -1.0e6, 1.0e6)));
}

void TScreenGraph::PlaceColumns() {
    trace_.resize(samples_.size());
    // Each entry is the index just past a run of consecutive steps. Steps 0, 1, 2, 7, 8 give 3 and
    // 5, so samples 0 to 2 and 3 to 4 are drawn apart, with no line across the gap. The last entry
    // is the sample count, which closes the final run; without samples it is 0, one empty run.
    breaks_.clear();
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        trace_[i] = QPoint(XAt(samples_[i].S), YAt(shown_[i]));
        if (i > 0 && samples_[i].Step != samples_[i - 1].Step + 1) {
            breaks_.push_back(i);
        }
    }
    breaks_.push_back(samples_.size());
    backdropStale_ = true;
}

std::optional<std::size_t> TScreenGraph::SampleUnder(int x) const {
    const QRect plot = Plot();
    // Two pixels beyond either side still count, so the end samples are easy to reach. An empty
    // trace must leave here, since the step back below needs an element.
    if (trace_.empty() || x < plot.left() - 2 || x > plot.right() + 2) {
        return std::nullopt;
    }
    // The binary search relies on the columns not decreasing from one sample to the next.
    const auto after = std::lower_bound(trace_.begin(), trace_.end(), x,
                                        [](const QPoint& p, int column) { return p.x() < column; });
    std::size_t i = static_cast<std::size_t>(after - trace_.begin());
    // Steps back when the search ran off the end or the left neighbour is strictly nearer. Between
    // columns 50 and 60, x = 54 gives 50 and x = 55 gives 60.
    if (i == trace_.size() || (i > 0 && x - trace_[i - 1].x() < trace_[i].x() - x)) {
        --i;
    }
    return i;
}

void TScreenGraph::DrawBackdrop() {
    const qreal ratio = devicePixelRatioF();
    // Allocated in device pixels and then given the ratio, so the drawing below uses the widget's
    // own coordinates and stays sharp on a scaled screen.
    backdrop_ = QPixmap(size() * ratio);
    backdrop_.setDevicePixelRatio(ratio);
    backdrop_.fill(palette().color(QPalette::Window));
    QPainter painter(&backdrop_);
    const QRect plot = Plot();
    painter.fillRect(plot, Qt::white);
    const QFontMetrics metrics(painter.font());
    if (intensity_) {
        DrawIntensity(painter);
    } else {
        DrawDisplacement(painter);
    }

    // Maxima and minima of A: a mark on the envelope and a line down to the axis.
    for (const TLineExtremum& extremum : extrema_) {
        const TLineSample& sample = samples_[extremum.Sample];
        const QColor colour = extremum.Maximum ? MaximumColour : MinimumColour;
        const int x = trace_[extremum.Sample].x();
        const int top = intensity_ ? YAtIntensity(IntensityOf(sample.Amplitude))
                                   : YAt(sample.Amplitude / sourceCount_);
        // Faint, so that the trace stays in front of a row of them.
        QColor faint = colour;
        faint.setAlpha(110);
        painter.setPen(QPen(faint, 1, Qt::DashLine));
        // The line starts no higher than the plot, even where the amplitude goes beyond the chosen
        // scale.
        painter.drawLine(x, std::max(top, plot.top()), x, plot.bottom());
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // The triangle's tip touches the curve. Rows grow downwards, so -1 puts the body of a
        // maximum's mark above its tip, and 1 puts a minimum's below.
        const int d = extremum.Maximum ? -1 : 1;
        painter.drawPolygon(
            QPolygon({QPoint(x, top), QPoint(x - 4, top + 7 * d), QPoint(x + 4, top + 7 * d)}));
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette().color(QPalette::WindowText));
    // A rectangle drawn with a one-pixel pen extends one pixel past its size to the right and
    // below; the adjustment keeps the frame on the plot's own edge.
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    if (length_ > 0) {
        const double perPixel = (plot.width() - 1) / length_;
        // Below: the distance along the line in field pixels.
        const double step = RoundStep(LabelSpacing / perPixel);
        for (double s = 0; s <= length_ + 1e-9; s += step) {
            const int x = XAt(s);
            painter.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
            painter.drawText(QRect(x - 30, plot.bottom() + 5, 60, metrics.height()),
                             Qt::AlignHCenter, QString::number(std::lround(s)));
        }
        painter.drawText(QRect(plot.left(), plot.bottom() + 5 + metrics.height(), plot.width(),
                               metrics.height()),
                         Qt::AlignRight, QStringLiteral("вдоль линии, пикс."));
        DrawUpperScale(painter, perPixel);
    }
    if (intensity_ && !samples_.empty()) {
        const QStringList lines = EnergyText().split(QLatin1Char('\n'));
        const QColor colours[] = {MeanColour, OwnColour};
        for (int k = 0; k < 2; ++k) {
            painter.setPen(colours[k]);
            // These rows use the extra height that Plot() reserves while the intensity is shown,
            // so the two must be changed together.
            const int y = plot.bottom() + MarginBottom + 2 + k * metrics.height();
            painter.drawText(QRect(plot.left(), y, plot.width(), metrics.height()), Qt::AlignLeft,
                             metrics.elidedText(lines[k], Qt::ElideRight, plot.width()));
        }
    } else if (apart_) {
        // What the band and the dashes are, where the pixel scale's name leaves room.
        const QString legend = QStringLiteral("заливка — предел смещения, штрихи — амплитуда A");
        const int room =
            plot.width() - metrics.horizontalAdvance(QStringLiteral("вдоль линии, пикс.")) - 12;
        painter.setPen(AmplitudeLine);
        painter.drawText(
            QRect(plot.left(), plot.bottom() + 5 + metrics.height(), room, metrics.height()),
            Qt::AlignLeft, metrics.elidedText(legend, Qt::ElideRight, room));
    }
    if (samples_.empty()) {
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("Линия вне поля"));
    }
    backdropStale_ = false;
}

void TScreenGraph::DrawDisplacement(QPainter& painter) {
    const QRect plot = Plot();
    // The probe bars' scale on the left: their ends and their middle.
    painter.setPen(palette().color(QPalette::WindowText));
    const int limit = barLimit_;
    const std::pair<int, const char*> levels[] = {{limit, "max"}, {0, "0"}, {-limit, "min"}};
    for (const auto& [value, name] : levels) {
        const int y = YAt(value);
        painter.drawLine(plot.left() - 4, y, plot.left() - 1, y);
        painter.drawText(QRect(0, y - 8, plot.left() - 7, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromLatin1(name));
    }
    painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1, Qt::DotLine));
    painter.drawLine(plot.left(), YAt(0), plot.right(), YAt(0));

    // The band the displacement stays within, and A inside it when the two differ.
    painter.save();
    // The envelope may reach past the scale. The clip is undone by restore, since the marks and
    // labels drawn afterwards lie partly outside the plot.
    painter.setClipRect(plot);
    // Each pass covers the run from first up to breaks_[b]; the step then makes that end the next
    // start. The intensity and the moving trace are walked in the same way.
    for (std::size_t first = 0, b = 0; b < breaks_.size(); first = breaks_[b++]) {
        painter.setPen(QPen(EnvelopeEdge, 1));
        painter.setBrush(EnvelopeFill);
        painter.drawPolygon(Band(trace_, first, breaks_[b], [&](std::size_t i, int sign) {
            return YAt(sign * envelope_[i]);
        }));
        if (apart_) {
            painter.setPen(QPen(AmplitudeLine, 1, Qt::DashLine));
            for (const int sign : {1, -1}) {
                QPolygon line;
                for (std::size_t i = first; i < breaks_[b]; ++i) {
                    // Divided by the source count, because the trace shows the sum divided by it
                    // as well.
                    line << QPoint(trace_[i].x(), YAt(sign * samples_[i].Amplitude / sourceCount_));
                }
                painter.drawPolyline(line);
            }
        }
    }
    painter.restore();
}

void TScreenGraph::DrawIntensity(QPainter& painter) {
    const QRect plot = Plot();
    // The scale on the left: 0, the bound and its half, in units of 655².
    const double top = IntensityTop();
    const int decimals = top >= 100 ? 0 : 1;
    painter.setPen(palette().color(QPalette::WindowText));
    for (const double value : {top, top / 2, 0.0}) {
        const int y = YAtIntensity(value);
        painter.drawLine(plot.left() - 4, y, plot.left() - 1, y);
        painter.drawText(QRect(0, y - 8, plot.left() - 7, 16), Qt::AlignRight | Qt::AlignVCenter,
                         DecimalText(value, decimals));
    }
    painter.save();
    painter.setClipRect(plot);
    const int floor = YAtIntensity(0);
    for (std::size_t first = 0, b = 0; b < breaks_.size(); first = breaks_[b++]) {
        // An empty run has no first or last point to close the area with.
        if (first == breaks_[b]) {
            continue;
        }
        QPolygon curve;
        for (std::size_t i = first; i < breaks_[b]; ++i) {
            curve << QPoint(trace_[i].x(), YAtIntensity(IntensityOf(samples_[i].Amplitude)));
        }
        // The copy is closed along the zero row for the fill. The curve itself is stroked
        // separately, so no outline runs down its sides or along the bottom.
        QPolygon area = curve;
        area << QPoint(curve.last().x(), floor) << QPoint(curve.first().x(), floor);
        painter.setPen(Qt::NoPen);
        painter.setBrush(EnvelopeFill);
        painter.drawPolygon(area);
        painter.setPen(QPen(TraceColour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(curve);
    }
    if (!samples_.empty()) {
        // The sum dashed over the mean: where the two agree both stay in sight.
        const int mean = YAtIntensity(energy_.MeanIntensity / IntensityUnit);
        painter.setPen(QPen(MeanColour, 2));
        painter.drawLine(plot.left(), mean, plot.right(), mean);
        const int own = YAtIntensity(energy_.MeanOwnIntensity / IntensityUnit);
        painter.setPen(QPen(OwnColour, 2, Qt::DashLine));
        painter.drawLine(plot.left(), own, plot.right(), own);
    }
    painter.restore();
}

void TScreenGraph::DrawUpperScale(QPainter& painter, double perPixel) {
    // Refilled on each redraw with the column and text of every label drawn; it stays empty when
    // there is no upper scale.
    upperLabels_.clear();
    const QRect plot = Plot();
    const QFontMetrics metrics(painter.font());
    const auto label = [&](int x, const QString& text) {
        painter.drawText(QRect(x - 30, plot.top() - 6 - metrics.height(), 60, metrics.height()),
                         Qt::AlignHCenter, text);
        upperLabels_.emplace_back(x, text);
    };
    if (partner_) {
        // The path difference: a tick where it passes each half wave, whole waves labelled.
        const std::size_t column = static_cast<std::size_t>(
            std::find(partners_.begin(), partners_.end(), *partner_) - partners_.begin());
        const double* waves = pathWaves_.data() + column * samples_.size();
        std::optional<int> lastLabel;
        for (std::size_t i = 1; i < samples_.size(); ++i) {
            // Samples on either side of a gap are not neighbours, so no crossing is interpolated
            // between them.
            if (samples_[i].Step != samples_[i - 1].Step + 1) {
                continue;
            }
            const double a = waves[i - 1];
            const double b = waves[i];
            // Counts the half waves above the smaller value and up to the larger. From 0.9 to 1.6
            // the doubled values floor to 1 and 3, so halves 2 and 3 get ticks, at differences of
            // 1 and 1.5. A rise that ends exactly on a half wave is counted in that pair and not
            // again in the next. Equal values give no pass, which keeps the division by b - a from
            // meeting zero.
            const auto lo = static_cast<long>(std::floor(2 * std::min(a, b)));
            const auto hi = static_cast<long>(std::floor(2 * std::max(a, b)));
            for (long half = lo + 1; half <= hi; ++half) {
                const double t = (static_cast<double>(half) / 2 - a) / (b - a);
                const int x = static_cast<int>(
                    std::lround(trace_[i - 1].x() + t * (trace_[i].x() - trace_[i - 1].x())));
                const bool whole = half % 2 == 0;
                painter.drawLine(x, plot.top() - (whole ? 5 : 3), x, plot.top());
                // A label closer than 24 pixels to the last one is left out, while its tick
                // remains.
                if (whole && (!lastLabel || std::abs(x - *lastLabel) >= LabelSpacing / 2)) {
                    label(x, Signed(half / 2));
                    lastLabel = x;
                }
            }
        }
        painter.drawText(
            QRect(0, plot.top() - 6 - metrics.height(), plot.left() - 7, metrics.height()),
            Qt::AlignRight, QStringLiteral("Δ, λ"));
        return;
    }
    // No source is selected, so there is no wavelength to measure in.
    if (wavelength_ == 0) {
        return;
    }
    // The distance along the line in wavelengths of the selected source, a tick for each.
    const double every = RoundStep(LabelSpacing / (perPixel * wavelength_));
    const double tickEvery = perPixel * wavelength_ >= 3 ? 1 : every;
    for (double k = 0; k * wavelength_ <= length_ + 1e-9; k += tickEvery) {
        const int x = XAt(k * wavelength_);
        const bool labelled = std::fmod(k, every) < 1e-9;
        painter.drawLine(x, plot.top() - (labelled ? 5 : 3), x, plot.top());
        if (labelled) {
            label(x, QString::number(std::lround(k)));
        }
    }
    painter.drawText(QRect(0, plot.top() - 6 - metrics.height(), plot.left() - 7, metrics.height()),
                     Qt::AlignRight, QStringLiteral("λ"));
}

void TScreenGraph::paintEvent(QPaintEvent*) {
    // Redrawn here and not where the flag is set, so several changes between two paints cost one
    // redraw.
    if (backdropStale_) {
        DrawBackdrop();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, backdrop_);
    // Only this moves with the frames: one polyline of whole pixels, no smoothing. The
    // intensity has no time.
    painter.setClipRect(Plot());
    painter.setPen(QPen(TraceColour, 1));
    for (std::size_t first = 0, b = 0; !intensity_ && b < breaks_.size(); first = breaks_[b++]) {
        // Draws straight from the trace's own storage, so no polygon is built for each frame.
        painter.drawPolyline(trace_.data() + first, static_cast<int>(breaks_[b] - first));
    }
    const QString readout = Readout();
    if (readout.isEmpty()) {
        return;
    }
    // A readout that is not empty means that the pointer is known and has a sample under it, so
    // both dereferences have a value.
    const std::size_t under = *SampleUnder(*pointerX_);
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawLine(trace_[under].x(), Plot().top(), trace_[under].x(), Plot().bottom());
    // The text is measured first, so that a translucent box of its size can be laid between it and
    // the trace.
    const QRect box =
        painter.boundingRect(Plot().adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop, readout)
            .adjusted(-3, -1, 3, 1);
    painter.fillRect(box, QColor(255, 255, 255, 220));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(box, Qt::AlignCenter, readout);
}

void TScreenGraph::resizeEvent(QResizeEvent*) {
    // The old positions and the pixmap's size belong to the previous plot rectangle, so both have
    // to be made again.
    PlaceColumns();
    for (std::size_t i = 0; i < trace_.size(); ++i) {
        trace_[i].setY(YAt(shown_[i]));
    }
}

void TScreenGraph::mouseMoveEvent(QMouseEvent* event) {
    // The column alone is kept, and the sample is found while painting. Mouse tracking is on, so
    // moves arrive without a button held.
    pointerX_ = event->position().toPoint().x();
    update();
}

void TScreenGraph::leaveEvent(QEvent*) {
    pointerX_.reset();
    update();
}

void TScreenGraph::closeEvent(QCloseEvent* event) {
    event->accept();
    // Called for a close of the window; hiding it sends no close event and so is not reported.
    if (OnClosed) {
        OnClosed();
    }
}

}  // namespace volnaris
