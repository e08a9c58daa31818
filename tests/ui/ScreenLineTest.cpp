// The screen line drawn on the field and its graph in the window "Экран". Pointer input goes
// through the window, as the window system delivers it.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QWindow>

#include "FormFixture.h"
#include "PointProbe.h"
#include "WindowDrag.h"
#include "measure/SegmentPixels.h"
#include "tools/ScreenLineTool.h"
#include "views/ScreenGraph.h"

using namespace volnaris;
using namespace volnaris::testing;

class ScreenLineTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theGraphReadsTheGridAtThePixelsOfTheLine_data();
    void theGraphReadsTheGridAtThePixelsOfTheLine();
    void anEndIsDraggedAndAClickElsewhereStaysAClick();
    void offAtStartAndTurningItOffRemovesTheLine();
    void theGraphFollowsEveryFrameAndResamplesOnChanges();

private:
    QPoint InWindow(QPoint fieldPoint) const { return FieldPointInWindow(*form_, fieldPoint); }
    QWindow* Window() const { return form_->windowHandle(); }
    QAction* Item() const { return Control<QAction>(*form_, "NScreenLine"); }
    void Drag(QPoint from, QPoint to) const {
        DragInWindow(Window(), InWindow(from), InWindow(to));
    }
    std::optional<TSegment> Line() const { return form_->ScreenLineTool().Segment(); }
    /** Every sample shows the probe's reading at its pixel, and its displacement is the grid's. */
    void CheckGraphReadsTheGrid() const;
    /**
     * Pixels of the middle of `line`, away from its ends, the marker and the focus frame, where
     * the window shows something other than the picture.
     */
    int MarkedPixels(const TSegment& line) const;

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void ScreenLineTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
    AddSource(*form_, 80, 90, 12, 10, 0);
    AddSource(*form_, 140, 90, 12, 10, 0);
    AddSource(*form_, 260, 200, 17, 6, 90);
}

void ScreenLineTest::cleanup() {
    form_.reset();
}

void ScreenLineTest::CheckGraphReadsTheGrid() const {
    const TScreenGraph* graph = form_->ScreenGraph();
    QVERIFY(graph != nullptr && graph->isVisible());
    const TSimulationState& s = form_->State();
    const std::vector<TProbePoint> pixels = SegmentPixels(*Line());
    QCOMPARE(graph->Samples().size(), pixels.size());
    QCOMPARE(graph->Shown().size(), pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const TLineSample& sample = graph->Samples()[i];
        QCOMPARE(QPoint(sample.X, sample.Y), QPoint(pixels[i].X, pixels[i].Y));
        QCOMPARE(sample.Displacement, s.AmpGrid(sample.X, sample.Y));
        QCOMPARE(graph->Shown()[i], ProbeValues(s, pixels[i]).All);
    }
}

int ScreenLineTest::MarkedPixels(const TSegment& line) const {
    const QImage shown = form_->centralWidget()->grab().toImage();
    const TSimulationState& s = form_->State();
    const std::vector<TProbePoint> pixels = SegmentPixels(line);
    int differing = 0;
    for (std::size_t i = pixels.size() / 4; i < pixels.size() * 3 / 4; ++i) {
        const int v = s.FieldImage.pixel(pixels[i].X, pixels[i].Y);
        differing += shown.pixel(FieldOrigin + QPoint(pixels[i].X, pixels[i].Y)) != qRgb(v, v, v);
    }
    return differing;
}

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
    Item()->trigger();
    Drag(from, to);
    QCOMPARE(Line(), std::optional(TSegment{from.x(), from.y(), to.x(), to.y()}));
    CheckGraphReadsTheGrid();
    const TScreenGraph* graph = form_->ScreenGraph();
    QVERIFY(!graph->Extrema().empty());

    // Pointing at the graph reads the sample under the pointer.
    QWidget* window = form_->ScreenGraph();
    const QPointF middle(window->width() / 2, window->height() / 2);
    QMouseEvent move(QEvent::MouseMove, middle, window->mapToGlobal(middle), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    const QString readout = graph->Readout();
    QVERIFY(!readout.isEmpty());
    bool found = false;
    for (std::size_t i = 0; i < graph->Samples().size() && !found; ++i) {
        const TLineSample& sample = graph->Samples()[i];
        found = readout.startsWith(QStringLiteral("(%1;%2) ").arg(sample.X).arg(sample.Y)) &&
                readout.contains(QStringLiteral("смещение %1 ").arg(graph->Shown()[i]));
    }
    QVERIFY2(found, qPrintable(readout));
}

void ScreenLineTest::anEndIsDraggedAndAClickElsewhereStaysAClick() {
    Item()->trigger();
    // A click with no line yet draws none and places the marker as ever.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({50, 60}));
    QCOMPARE(Line(), std::nullopt);
    QCOMPARE(Coordinates(*form_), QStringLiteral("50;60"));
    QVERIFY(form_->ScreenGraph() == nullptr || !form_->ScreenGraph()->isVisible());

    Drag({40, 100}, {240, 130});
    QCOMPARE(Coordinates(*form_), QStringLiteral("50;60"));
    // Taken a few pixels off its end, the first end follows the pointer.
    Drag({42, 103}, {60, 180});
    QCOMPARE(Line(), std::optional(TSegment{60, 180, 240, 130}));
    Drag({238, 131}, {250, 20});
    QCOMPARE(Line(), std::optional(TSegment{60, 180, 250, 20}));
    CheckGraphReadsTheGrid();

    // Away from the ends the field keeps its meaning: a click sets the coordinates.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({150, 100}));
    QCOMPARE(Coordinates(*form_), QStringLiteral("150;100"));
    QCOMPARE(Line(), std::optional(TSegment{60, 180, 250, 20}));
}

void ScreenLineTest::offAtStartAndTurningItOffRemovesTheLine() {
    QVERIFY(!Item()->isChecked());
    Drag({40, 100}, {240, 130});
    QCOMPARE(Line(), std::nullopt);
    QVERIFY(form_->ScreenGraph() == nullptr);
    QCOMPARE(Coordinates(*form_), QStringLiteral("240;130"));
    const TSegment line{40, 100, 240, 130};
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
    form_->ScreenGraph()->close();
    QVERIFY(!Item()->isChecked());
    QCOMPARE(Line(), std::nullopt);
    QCOMPARE(MarkedPixels(line), 0);
}

void ScreenLineTest::theGraphFollowsEveryFrameAndResamplesOnChanges() {
    Item()->trigger();
    Drag({20, 150}, {300, 150});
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
    QCOMPARE(form_->ScreenGraph()->Shown(), behind);
    CheckGraphReadsTheGrid();

    // The damping changes the envelope: sampled again.
    const double amplitude = form_->ScreenGraph()->Samples()[10].Amplitude;
    Control<QSlider>(*form_, "TrackDelta")->setValue(12);
    QVERIFY(form_->ScreenGraph()->Samples()[10].Amplitude < amplitude);
    CheckGraphReadsTheGrid();
}

QTEST_MAIN(ScreenLineTest)
#include "ScreenLineTest.moc"
