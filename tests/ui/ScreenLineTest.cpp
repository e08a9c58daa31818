// The screen line drawn on the field and its graph in the window "Экран". Pointer input goes
// through the window, as the window system delivers it.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QWindow>

#include "FormFixture.h"
#include "PointProbe.h"
#include "WindowDrag.h"
#include "explorer/PointExplorer.h"
#include "measure/SegmentPixels.h"
#include "tools/ScreenLineTool.h"
#include "views/ScreenGraph.h"

using namespace volnaris;
using namespace volnaris::testing;

// The tests draw a line in a main window and check it in up to three places: the segment the tool
// holds, the samples and curve of the graph, and the pixels of the grabbed window. init() builds
// the window with three sources; a test then switches the menu item on and drags, in that order,
// since with the item off a drag is plain field input and places no line. Where the whole curve is
// checked, the expected values are computed from the simulation state through SegmentPixels() and
// ProbeValues(), so the graph is held to the grid and the probe and not to stored numbers.
class ScreenLineTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row, with init() and cleanup() around every row.
    void theGraphReadsTheGridAtThePixelsOfTheLine_data();
    void theGraphReadsTheGridAtThePixelsOfTheLine();
    void anEndIsDraggedAndAClickElsewhereStaysAClick();
    void offAtStartAndTurningItOffRemovesTheLine();
    void theGraphFollowsEveryFrameAndResamplesOnChanges();
    void theBandHoldsTheCurveWhereTheWavelengthsDiffer_data();
    void theBandHoldsTheCurveWhereTheWavelengthsDiffer();
    void theGraphAndTheExplorerGiveOneAmplitude();
    void theUpperScaleCanShowThePathDifference();

private:
    // The tests state their points in field pixels; events go to the window, so each point passes
    // through this conversion first.
    QPoint InWindow(QPoint fieldPoint) const { return FieldPointInWindow(*form_, fieldPoint); }
    QWindow* Window() const { return form_->windowHandle(); }
    // Looked up afresh on every call, because some tests replace form_ and a kept pointer would
    // outlive its window.
    QAction* Item() const { return Control<QAction>(*form_, "NScreenLine"); }
    void Drag(QPoint from, QPoint to) const {
        DragInWindow(Window(), InWindow(from), InWindow(to));
    }
    /** Points at column `x` of the graph and returns what it reads there. */
    std::optional<TSegment> Line() const { return form_->ScreenLineTool().Segment(); }
    /** Every sample shows the probe's reading at its pixel, and its displacement is the grid's. */
    void CheckGraphReadsTheGrid() const;
    /**
     * Pixels of the middle of `line`, away from its ends, the marker and the focus frame, where
     * the window shows something other than the picture.
     */
    int MarkedPixels(const TSegment& line) const;

    // Declared before form_, so that at destruction the window goes first and the world it was
    // shown with goes after it.
    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

// Gives every test and every data row a fresh world and window. The world can be overwritten here
// because cleanup() has already destroyed the previous window.
void ScreenLineTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
    // The arguments after the position begin with the wavelength and end with the phase: two
    // sources of wavelength 12 in phase, then one of wavelength 17 shifted by 90.
    AddSource(*form_, 80, 90, 12, 10, 0);
    AddSource(*form_, 140, 90, 12, 10, 0);
    AddSource(*form_, 260, 200, 17, 6, 90);
}

void ScreenLineTest::cleanup() {
    form_.reset();
}

// Needs a line in place, since Line() is dereferenced without a test. A failed QVERIFY or QCOMPARE
// leaves this helper alone: the failure is recorded, but the calling test runs on after it.
void ScreenLineTest::CheckGraphReadsTheGrid() const {
    const TScreenGraph* graph = form_->ScreenGraph();
    QVERIFY(graph != nullptr && graph->isVisible());
    const TSimulationState& s = form_->State();
    const std::vector<TProbePoint> pixels = SegmentPixels(*Line());
    // Both sizes are compared before the loop, which indexes the samples and the curve by the
    // pixel count; a mismatch returns here instead of reading past an end.
    QCOMPARE(graph->Samples().size(), pixels.size());
    QCOMPARE(graph->Shown().size(), pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const TLineSample& sample = graph->Samples()[i];
        QCOMPARE(QPoint(sample.X, sample.Y), QPoint(pixels[i].X, pixels[i].Y));
        QCOMPARE(sample.Displacement, s.AmpGrid(sample.X, sample.Y));
        // The curve is compared with what the probe would give at the same pixel, whereas the
        // displacement above is compared with the raw grid value.
        QCOMPARE(graph->Shown()[i], ProbeValues(s, pixels[i]).All);
    }
}

// Grabs the central widget and compares it with the field image pixel by pixel, which relies on
// the picture being drawn unscaled with its corner at FieldOrigin.
int ScreenLineTest::MarkedPixels(const TSegment& line) const {
    const QImage shown = form_->centralWidget()->grab().toImage();
    const TSimulationState& s = form_->State();
    const std::vector<TProbePoint> pixels = SegmentPixels(line);
    int differing = 0;
    // Takes the middle half of the line. For the line from (40, 100) to (240, 130), 201 pixels
    // give indexes 50 to 149, which is a hundred pixels.
    for (std::size_t i = pixels.size() / 4; i < pixels.size() * 3 / 4; ++i) {
        const int v = s.FieldImage.pixel(pixels[i].X, pixels[i].Y);
        // The field image holds one grey level per pixel, so an untouched pixel has v in all three
        // channels. Any other colour counts as marked, and the comparison adds 1 or 0.
        differing += shown.pixel(FieldOrigin + QPoint(pixels[i].X, pixels[i].Y)) != qRgb(v, v, v);
    }
    return differing;
}

// The rows differ in direction because the pixels of a line are walked differently for each. The
// vertical one runs from y 200 up to y 15, so the segment has to keep its ends in the order of the
// drag; the diagonal covers 160 columns but 220 rows.
void ScreenLineTest::theGraphReadsTheGridAtThePixelsOfTheLine_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("horizontal, across the two in-phase sources")
        << QPoint(20, 150) << QPoint(300, 150);
    QTest::newRow("vertical, drawn upwards") << QPoint(96, 200) << QPoint(96, 15);
    QTest::newRow("diagonal, steeper than 45°") << QPoint(30, 20) << QPoint(190, 240);
}

void ScreenLineTest::theGraphReadsTheGridAtThePixelsOfTheLine() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    // The item has to be on before the drag, or the press would not reach the tool.
    Item()->trigger();
    Drag(from, to);
    QCOMPARE(Line(), std::optional(TSegment{from.x(), from.y(), to.x(), to.y()}));
    CheckGraphReadsTheGrid();
    const TScreenGraph* graph = form_->ScreenGraph();
    QVERIFY(!graph->Extrema().empty());

    // Pointing at the graph reads the sample under the pointer.
    QWidget* window = form_->ScreenGraph();
    const QPointF middle(window->width() / 2, window->height() / 2);
    // A hover: the event carries no button, neither as the one that changed nor as one held down.
    // sendEvent() delivers it before returning, so the readout can be read on the next line.
    QMouseEvent move(QEvent::MouseMove, middle, window->mapToGlobal(middle), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    const QString readout = graph->Readout();
    QVERIFY(!readout.isEmpty());
    // Which sample lies under the middle of the widget depends on its layout, so any sample will
    // do as long as its coordinates and its displacement both appear in the readout. The loop
    // stops at the first match, as a later sample would overwrite the result.
    bool found = false;
    for (std::size_t i = 0; i < graph->Samples().size() && !found; ++i) {
        const TLineSample& sample = graph->Samples()[i];
        // The spaces that end both patterns close the numbers: without them a displacement of 12
        // would also match a readout of 123.
        found = readout.startsWith(QStringLiteral("(%1;%2) ").arg(sample.X).arg(sample.Y)) &&
                readout.contains(QStringLiteral("смещение %1 ").arg(sample.Displacement));
    }
    QVERIFY2(found, qPrintable(readout));
    // Russian decimals: a comma, never a point.
    QVERIFY2(readout.contains(
                 QRegularExpression(QStringLiteral("s = \\d+,\\d пикс\\. = \\d+,\\d\\d λ"))),
             qPrintable(readout));
    // The point that ends "пикс." passes, because only a point between two digits is looked for.
    QVERIFY2(!readout.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))),
             qPrintable(readout));
}

// A row lists its sources as the five numbers AddSource() takes, and apart says whether the band
// is expected to differ from the amplitude A, which is so where the wavelengths differ.
void ScreenLineTest::theBandHoldsTheCurveWhereTheWavelengthsDiffer_data() {
    QTest::addColumn<QList<QList<int>>>("sources");
    QTest::addColumn<bool>("apart");
    // Two wavelengths, as in the experiment on them: the displacement goes past A.
    QTest::newRow("λ 12 and 16") << QList<QList<int>>{{149, 40, 12, 10, 0}, {185, 40, 16, 10, 0}}
                                 << true;
    // The damping of this row is not in its data: the test sets it whenever a row has three
    // sources.
    QTest::newRow("three sources, two wavelengths, damped")
        << QList<QList<int>>{{80, 90, 12, 10, 0}, {140, 90, 12, 10, 0}, {260, 200, 17, 6, 90}}
        << true;
    QTest::newRow("one wavelength: the band is A")
        << QList<QList<int>>{{149, 40, 12, 10, 0}, {185, 40, 12, 7, 90}} << false;
}

void ScreenLineTest::theBandHoldsTheCurveWhereTheWavelengthsDiffer() {
    QFETCH(QList<QList<int>>, sources);
    QFETCH(bool, apart);
    // The sources from init() are not wanted here. The old window is destroyed first; a bare
    // assignment would build the new one while the old one still existed.
    form_.reset();
    form_ = ShowForm(world_);
    for (const QList<int>& s : sources) {
        AddSource(*form_, s[0], s[1], s[2], s[3], s[4]);
    }
    if (sources.size() == 3) {
        Control<QSlider>(*form_, "TrackDelta")->setValue(3);
    }
    Item()->trigger();
    // FieldWidth - 1 is the last column, so the line spans the whole width of the field.
    Drag({0, 200}, {form_->State().FieldWidth - 1, 200});
    const TScreenGraph* graph = form_->ScreenGraph();
    QCOMPARE(graph->AmplitudeApart(), apart);
    const int n = form_->State().SourceCount;
    // Summed over all frames and samples, since in a single frame the displacement may well stay
    // within A even where the wavelengths differ.
    int pastA = 0;
    // A whole period of both waves: 24 and 32 frames.
    for (int frame = 0; frame < 96; ++frame) {
        // The 96 frames hold four periods of 24 and three of 32, so the waves of length 12 and 16
        // pass through every phase relation they have and end where they began.
        form_->DrawTimer(TFrameKind::Advance);
        for (std::size_t i = 0; i < graph->Samples().size(); ++i) {
            const TLineSample& sample = graph->Samples()[i];
            QVERIFY2(std::abs(graph->Shown()[i]) <= graph->Envelope()[i],
                     qPrintable(QStringLiteral("(%1;%2) frame %3: %4 outside ±%5")
                                    .arg(sample.X)
                                    .arg(sample.Y)
                                    .arg(frame)
                                    .arg(graph->Shown()[i])
                                    .arg(graph->Envelope()[i])));
            // Displacement and Amplitude are on the scale of the summed waves, with half a unit
            // allowed for rounding. Shown and Envelope are on a scale divided by the number of
            // sources: with one wavelength, two sources and A = 10 the envelope is 10.5 / 2 =
            // 5.25.
            pastA += std::abs(sample.Displacement) > sample.Amplitude + 0.5 ? 1 : 0;
            if (!apart) {
                QCOMPARE(graph->Envelope()[i], (sample.Amplitude + 0.5) / n);
            }
        }
    }
    // Where the waves keep no one phase relation the curve does leave ±A: a band at A would lie.
    QCOMPARE(pastA > 0, apart);
    // The readout mentions a separate limit for the displacement just where the band is not A;
    // with one wavelength the sentence has to be absent.
    const QString readout = ReadGraphAt(*form_, graph->width() / 2);
    QCOMPARE(readout.contains(QStringLiteral("смещение не выходит за ±")), apart);
}

// Reads A from the graph's text at five columns, then moves the real pointer to the pixel named
// there and expects the explorer to print the same whole number.
void ScreenLineTest::theGraphAndTheExplorerGiveOneAmplitude() {
    Item()->trigger();
    Drag({20, 150}, {300, 150});
    Control<QAction>(*form_, "NExplorer")->trigger();
    // The option lets the dots cross line breaks, so the coordinates and the amplitude may stand
    // on different lines of the readout.
    const QRegularExpression inGraph(QStringLiteral("^\\((\\d+);(\\d+)\\).*амплитуда A = (\\d+)"),
                                     QRegularExpression::DotMatchesEverythingOption);
    // Counts the points with A above 1000. At least three of the five must be that strong, so that
    // agreement is not reached on values near zero alone.
    int compared = 0;
    const int width = form_->ScreenGraph()->width();
    for (const double share : {0.2, 0.35, 0.5, 0.65, 0.85}) {
        const int x = static_cast<int>(share * width);
        const QRegularExpressionMatch m = inGraph.match(ReadGraphAt(*form_, x));
        QVERIFY2(m.hasMatch(), qPrintable(form_->ScreenGraph()->Readout()));
        const QPoint point(m.captured(1).toInt(), m.captured(2).toInt());
        // Moving away first makes the next move a real change of position, even if the pointer
        // already rests on the point.
        QTest::mouseMove(Window(), QPoint(5, 5));
        QTest::mouseMove(Window(), InWindow(point));
        QCOMPARE(form_->CurrentProbePoint().X, point.x());
        const QString explorer = form_->Explorer()->findChild<QLabel*>("LabelAmplitude")->text();
        QVERIFY2(
            explorer.startsWith(QStringLiteral("Амплитуда колебаний A = %1 (").arg(m.captured(3))),
            qPrintable(explorer + " against " + m.captured(3)));
        compared += m.captured(3).toInt() > 1000 ? 1 : 0;
    }
    QVERIFY(compared >= 3);
}

void ScreenLineTest::theUpperScaleCanShowThePathDifference() {
    // Young's arrangement: the screen 200 px from two sources 60 px apart, λ 12.
    form_.reset();
    // The pair sits at x 137 and 197 on y 10, with the line at y 210. The third source stands
    // apart from it, with wavelength 9 against 12.
    form_ = ShowForm(world_);
    AddSource(*form_, 137, 10, 12, 10, 0);
    AddSource(*form_, 197, 10, 12, 10, 0);
    AddSource(*form_, 60, 60, 9, 3, 0);
    Item()->trigger();
    Drag({0, 210}, {form_->State().FieldWidth - 1, 210});
    TScreenGraph* graph = form_->ScreenGraph();
    // The third source, selected last, has no partner: only the distance.
    QCOMPARE(graph->UpperScales(),
             QStringList{QStringLiteral("Вверху: расстояние вдоль линии в λ")});
    auto* list = Control<QListWidget>(*form_, "ListBox");
    // Item rectangles are in the coordinates of the viewport, so the click goes there and not to
    // the list itself. Selecting a source of the pair is what adds the second scale.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QCOMPARE(graph->UpperScales(),
             (QStringList{QStringLiteral("Вверху: расстояние вдоль линии в λ"),
                          QStringLiteral("Вверху: разность хода до источников 2 и 1 в λ")}));
    // The index refers to the list UpperScales() has just returned. grab() then paints the graph
    // at once, so the labels read below belong to the new scale and not to the one before.
    graph->ChooseUpperScale(1);
    graph->grab();
    // Whole waves of path difference are labelled where the band is widest: the maxima.
    QStringList labels;
    for (const auto& [x, text] : graph->UpperLabels()) {
        labels << text;
    }
    // A path difference of one wave, 12 px, falls about 41 px to either side of the bisector at
    // this distance, near x 126 and x 208, so all three labels have room on the line.
    QVERIFY2(labels.contains(QStringLiteral("0")) && labels.contains(QStringLiteral("1")) &&
                 labels.contains(QStringLiteral("−1")),
             qPrintable(labels.join(QLatin1Char(' '))));
    for (const auto& [x, text] : graph->UpperLabels()) {
        const QString readout = ReadGraphAt(*form_, x);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("разность хода (−?-?\\d+),(\\d\\d) λ"))
                .match(readout);
        QVERIFY2(m.hasMatch(), qPrintable(readout));
        const double shown = QString(m.captured(1) + QLatin1Char('.') + m.captured(2))
                                 .replace(QChar(0x2212), QLatin1Char('-'))
                                 .toDouble();
        // Near the bisector one pixel along the line changes the path difference by about 60 / 200
        // = 0.3 px, or 0.025 λ. The tolerance of 0.1 thus leaves room for a label column that
        // falls between samples.
        QVERIFY2(std::abs(shown -
                          QString(text).replace(QChar(0x2212), QLatin1Char('-')).toDouble()) < 0.1,
                 qPrintable(readout + " under " + text));
    }
    // Equal paths on the bisector, x = 167: the central maximum.
    for (const auto& [x, text] : graph->UpperLabels()) {
        // The check above has made sure that a label "0" exists, so this loop cannot pass by
        // finding nothing.
        if (text == QStringLiteral("0")) {
            QVERIFY2(ReadGraphAt(*form_, x).startsWith(QStringLiteral("(167;210)")),
                     qPrintable(graph->Readout()));
        }
    }
    // Back on the distance scale the first label is the start of the line, and the path difference
    // leaves the readout along with its scale.
    graph->ChooseUpperScale(0);
    graph->grab();
    QCOMPARE(graph->UpperLabels().front().second, QStringLiteral("0"));
    QVERIFY(!ReadGraphAt(*form_, graph->width() / 2).contains(QStringLiteral("разность хода")));
}

void ScreenLineTest::anEndIsDraggedAndAClickElsewhereStaysAClick() {
    Item()->trigger();
    // A click with no line yet draws none and places the marker as ever.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({50, 60}));
    QCOMPARE(Line(), std::nullopt);
    QCOMPARE(Coordinates(*form_), QStringLiteral("50;60"));
    // Both states are accepted: a graph not yet created, or one that exists but is hidden.
    QVERIFY(form_->ScreenGraph() == nullptr || !form_->ScreenGraph()->isVisible());

    Drag({40, 100}, {240, 130});
    QCOMPARE(Coordinates(*form_), QStringLiteral("50;60"));
    // Taken a few pixels off its end, an end moves as far as the pointer does.
    Drag({42, 103}, {60, 180});
    // The pointer took the end (40, 100) at (42, 103), an offset of (2, 3) that stays for the
    // whole drag: (60, 180) less the offset is (58, 177).
    QCOMPARE(Line(), std::optional(TSegment{58, 177, 240, 130}));
    Drag({238, 131}, {250, 20});
    // Here the offset is (-2, 1), so releasing at (250, 20) puts the end at (252, 19).
    QCOMPARE(Line(), std::optional(TSegment{58, 177, 252, 19}));
    CheckGraphReadsTheGrid();

    // Away from the ends the field keeps its meaning: a click sets the coordinates.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({150, 100}));
    // At x 150 the line passes near y 102, so this click lands almost on it: the ends catch the
    // pointer, the stretch between them does not.
    QCOMPARE(Coordinates(*form_), QStringLiteral("150;100"));
    QCOMPARE(Line(), std::optional(TSegment{58, 177, 252, 19}));
}

void ScreenLineTest::offAtStartAndTurningItOffRemovesTheLine() {
    QVERIFY(!Item()->isChecked());
    Drag({40, 100}, {240, 130});
    QCOMPARE(Line(), std::nullopt);
    // Before its first use the graph does not exist at all; once used and switched off it stays
    // and is merely hidden, as checked further down.
    QVERIFY(form_->ScreenGraph() == nullptr);
    QCOMPARE(Coordinates(*form_), QStringLiteral("240;130"));
    const TSegment line{40, 100, 240, 130};
    // The zero is a baseline: it shows that the grabbed window and the field image agree along
    // this path, without which the later counts would mean nothing.
    QCOMPARE(MarkedPixels(line), 0);

    Item()->trigger();
    Drag({40, 100}, {240, 130});
    QCOMPARE(MarkedPixels(line), 100);  // drawn over every one of them
    Item()->trigger();
    QCOMPARE(Line(), std::nullopt);
    QVERIFY(!form_->ScreenGraph()->isVisible());
    QCOMPARE(MarkedPixels(line), 0);

    // Closing the graph puts the line away with the item.
    Item()->trigger();
    Drag({40, 100}, {240, 130});
    QVERIFY(form_->ScreenGraph()->isVisible());
    // Closing the graph's window works back on the menu item and through it on the tool, the
    // reverse of the way taken above.
    form_->ScreenGraph()->close();
    QVERIFY(!Item()->isChecked());
    QCOMPARE(Line(), std::nullopt);
    QCOMPARE(MarkedPixels(line), 0);
}

void ScreenLineTest::theGraphFollowsEveryFrameAndResamplesOnChanges() {
    Item()->trigger();
    Drag({20, 150}, {300, 150});
    // Kept as a copy, so that it still holds the old frame after the next one is drawn.
    const std::vector<std::int32_t> first = form_->ScreenGraph()->Shown();
    form_->DrawTimer(TFrameKind::Advance);
    QVERIFY(form_->ScreenGraph()->Shown() != first);
    CheckGraphReadsTheGrid();

    // While the amplitude map animates the frame is not rendered; the graph still moves, by
    // what the frame will hold.
    Control<QAction>(*form_, "NViewAmplitude")->trigger();
    const std::vector<std::int32_t> before = form_->ScreenGraph()->Shown();
    form_->DrawTimer(TFrameKind::Advance);
    const std::vector<std::int32_t> behind = form_->ScreenGraph()->Shown();
    QVERIFY(behind != before);
    Control<QAction>(*form_, "NViewDisplacement")->trigger();
    // Returning to the displacement view renders the frame that was skipped. The curve must not
    // change by it, which shows that the values computed without the image were already those of
    // this frame.
    QCOMPARE(form_->ScreenGraph()->Shown(), behind);
    CheckGraphReadsTheGrid();

    // The damping changes the envelope: sampled again.
    const double amplitude = form_->ScreenGraph()->Samples()[10].Amplitude;
    // Changing the slider is enough: no frame is advanced before the amplitude is compared, so the
    // resampling cannot be left to the next tick.
    Control<QSlider>(*form_, "TrackDelta")->setValue(12);
    QVERIFY(form_->ScreenGraph()->Samples()[10].Amplitude < amplitude);
    CheckGraphReadsTheGrid();
}

// Supplies main() with an application object. The moc file is included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ScreenLineTest)
#include "ScreenLineTest.moc"
