// Sources shown as rings on the field and moved by dragging them; clicks elsewhere keep their
// old meaning. Mouse input goes through the window, as the window system delivers it.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstring>

#include "FieldRenderer.h"
#include "FormFixture.h"
#include "Scene.h"
#include "VisibleField.h"
#include "WindowDrag.h"
#include "explorer/PointExplorer.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

// The visible field equals what the renderer draws for these sources on their own.
bool FieldIsTheRenderersFor(const TSimulationState& state, std::vector<TSource> sources) {
    // Draws the same sources in a second simulation of the form's field size and compares the
    // bytes, so anything a drag leaves behind in the form's picture makes a difference.
    TScene scene;
    scene.Sources = std::move(sources);
    scene.FieldWidth = state.FieldWidth;
    scene.FieldHeight = state.FieldHeight;
    auto fresh = MakeSimulation(scene);
    // The scene built above carries only sources and size, so the phase must be copied before
    // RenderField or the two pictures would be of different moments.
    fresh->Phase = state.Phase;
    RenderField(*fresh);
    for (int y = 0; y < state.FieldHeight; ++y) {
        // Rows are compared one at a time over FieldWidth bytes, one byte a pixel, so padding at
        // the end of a row never counts.
        if (std::memcmp(fresh->FieldImage.row(y), state.FieldImage.row(y), state.FieldWidth) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Each test gets a new form with two sources from init(). Mouse events are sent to the QWindow,
// and the results are read back from State(), the coordinate text, the marker and the drawn
// picture.
class SourceDragTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ringsAreDrawnOverThePictureOnlyWhenAskedAndNeverSaved();
    void dragFromARingMovesTheSourceAndRedraws();
    void dragFromTheMarkerOnTheSelectedSource();
    void aPressUpToThreePixelsOutsideTheRingTakesTheSource_data();
    void aPressUpToThreePixelsOutsideTheRingTakesTheSource();
    void clickOnARingWithoutMovingKeepsTheClickMeaning();
    void clickOffTheRingsStillSetsTheCoordinates();
    void withoutRingsADragIsTheOldDrag();
    void theProbeFollowsEveryDrag_data();
    void theProbeFollowsEveryDrag();

private:
    QPoint InWindow(QPoint fieldPoint) const { return FieldPointInWindow(*form_, fieldPoint); }
    QWindow* Window() const { return form_->windowHandle(); }
    // The action toggles: a second trigger hides the rings again.
    void ShowRings() { Control<QAction>(*form_, "NShowSources")->trigger(); }
    void Drag(QPoint from, QPoint to) { DragInWindow(Window(), InWindow(from), InWindow(to)); }

    // Declared before form_, so it is destroyed after it; the form works with this world for as
    // long as it lives.
    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void SourceDragTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
    // Slots in Sources count from 1, so this is Sources[1]. The source added last is the selected
    // one, which puts the marker on Sources[2] at (200;120), well away from the first ring.
    AddSource(*form_, 60, 60, 12, 10, 0);
    AddSource(*form_, 200, 120, 16, 7, 90);
}

void SourceDragTest::cleanup() {
    form_.reset();
}

void SourceDragTest::ringsAreDrawnOverThePictureOnlyWhenAskedAndNeverSaved() {
    // Counts the pixels in the 25 by 25 square round the first source where the window differs
    // from the grey picture in the state. The square reaches 12 px each way, enough for a ring of
    // 8 px.
    const auto ringPixels = [&] {
        const QImage shown = form_->centralWidget()->grab().toImage();
        int differing = 0;
        for (int y = 60 - 12; y <= 60 + 12; ++y) {
            for (int x = 60 - 12; x <= 60 + 12; ++x) {
                const int v = form_->State().FieldImage.pixel(x, y);
                differing += shown.pixel(FieldOrigin + QPoint(x, y)) != qRgb(v, v, v);
            }
        }
        return differing;
    };
    QCOMPARE(ringPixels(), 0);
    ShowRings();
    // A thin circle of radius 8 is about 50 pixels long (2π·8), so more than 40 asks for most of a
    // ring and not a stray mark.
    QVERIFY(ringPixels() > 40);
    // The rings are laid over the picture in the window; the state's own image must stay as the
    // renderer draws it.
    QVERIFY(FieldIsTheRenderersFor(
        form_->State(), {MakeSource(60, 60, 12, 10, 0), MakeSource(200, 120, 16, 7, 90)}));

    QTemporaryDir dir;
    // The answer has to be queued before the action is triggered, because the save asks for its
    // path while it runs.
    world_.dialogAnswers.push_back(dir.filePath(QStringLiteral("rings.png")));
    Control<QAction>(*form_, "NSave")->trigger();
    const QImage saved(dir.filePath(QStringLiteral("rings.png")), "PNG");
    QVERIFY(world_.messages.empty());
    // An image that failed to load has size 0 by 0, and the loop below would then compare nothing,
    // so the size is checked first.
    QCOMPARE(saved.size(), QSize(form_->State().FieldWidth, form_->State().FieldHeight));
    for (int y = 0; y < saved.height(); ++y) {
        QCOMPARE(std::memcmp(saved.constScanLine(y), form_->State().FieldImage.row(y),
                             static_cast<std::size_t>(saved.width())),
                 0);
    }
    Control<QAction>(*form_, "NShowSources")->trigger();
    QCOMPARE(ringPixels(), 0);
}

void SourceDragTest::dragFromARingMovesTheSourceAndRedraws() {
    ShowRings();
    // The first source's ring, right of its centre; the marker stands on the second source.
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow({66, 60}));
    QTest::mouseMove(Window(), InWindow({70, 62}));
    // The checks after the release read through this same reference, so it has to show the live
    // state.
    const TSimulationState& s = form_->State();
    QCOMPARE(s.Sources[1].X, 64);  // it moved as far as the pointer did
    QCOMPARE(s.Sources[1].Y, 62);
    // The button is still down here: the picture is redrawn during the drag, not only at its end.
    QVERIFY(FieldIsTheRenderersFor(
        s, {MakeSource(64, 62, 12, 10, 0), MakeSource(200, 120, 16, 7, 90)}));
    // From the press at (66;60) the pointer has gone 30 right and 20 down, so the source ends at
    // (90;80) and not under the pointer at (96;80).
    QTest::mouseMove(Window(), InWindow({96, 80}));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow({96, 80}));

    QCOMPARE(s.SourceCount, 2);
    QCOMPARE(s.Sources[1].X, 90);
    QCOMPARE(s.Sources[1].Y, 80);
    QCOMPARE(s.Sources[1].Len, 12);
    QCOMPARE(s.Sources[2].X, 200);
    QVERIFY(FieldIsTheRenderersFor(
        s, {MakeSource(90, 80, 12, 10, 0), MakeSource(200, 120, 16, 7, 90)}));
    auto* list = Control<QListWidget>(*form_, "ListBox");
    QCOMPARE(list->item(0)->text(), QStringLiteral("(90;80) λ=12 h=10 Δφ=0"));
    // The moved source is the selected one, and the editors and the marker show it.
    QCOMPARE(s.SelIndex, 1);
    // Source 2 was selected before the press, so it is the drag that moved the selection. List row
    // 0 belongs to slot 1.
    QVERIFY(list->item(0)->isSelected());
    QCOMPARE(Coordinates(*form_), QStringLiteral("90;80"));
    QCOMPARE(Control<QLineEdit>(*form_, "EditLen")->text(), QStringLiteral("12"));
    QCOMPARE(MarkerCentre(*form_), QPoint(90, 80));
}

void SourceDragTest::dragFromTheMarkerOnTheSelectedSource() {
    ShowRings();
    QCOMPARE(MarkerCentre(*form_), QPoint(200, 120));
    // The press is on the exact centre, so the source ends just where the pointer does.
    Drag({200, 120}, {150, 110});
    const TSimulationState& s = form_->State();
    QCOMPARE(s.Sources[2].X, 150);
    QCOMPARE(s.Sources[2].Y, 110);
    QCOMPARE(s.SelIndex, 2);
    QCOMPARE(Coordinates(*form_), QStringLiteral("150;110"));
    QCOMPARE(MarkerCentre(*form_), QPoint(150, 110));
    QVERIFY(FieldIsTheRenderersFor(
        s, {MakeSource(60, 60, 12, 10, 0), MakeSource(150, 110, 16, 7, 90)}));
}

void SourceDragTest::aPressUpToThreePixelsOutsideTheRingTakesTheSource_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("takes");
    // The first source stands at (60;60), its ring 8 px round it.
    QTest::newRow("on the ring") << QPoint(68, 60) << true;
    // Distances in the row names are from the centre, so 9 px is one pixel outside the ring. The
    // limit is 8 + 3 = 11 px and belongs to the ring; 12 px does not.
    QTest::newRow("9 px out") << QPoint(60, 69) << true;
    QTest::newRow("10 px out") << QPoint(50, 60) << true;
    QTest::newRow("11 px out") << QPoint(60, 49) << true;
    QTest::newRow("11 px out, aslant") << QPoint(69, 66) << true;  // √117 ≈ 10.8
    QTest::newRow("12 px out") << QPoint(72, 60) << false;
    // Both offsets are 8, under 11, yet the press misses: the straight-line distance decides, not
    // a square round the source.
    QTest::newRow("aslant beyond 11 px") << QPoint(68, 68) << false;  // √128 ≈ 11.3
}

void SourceDragTest::aPressUpToThreePixelsOutsideTheRingTakesTheSource() {
    QFETCH(QPoint, press);
    QFETCH(bool, takes);
    ShowRings();
    // Every row drags by the same (15;10), so a source that is taken ends at (75;70) wherever it
    // was gripped.
    const QPoint to = press + QPoint(15, 10);
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(press));
    QTest::mouseMove(Window(), InWindow(to));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(to));
    const TSimulationState& s = form_->State();
    QCOMPARE(QPoint(s.Sources[1].X, s.Sources[1].Y), takes ? QPoint(75, 70) : QPoint(60, 60));
    QCOMPARE(QPoint(s.Sources[2].X, s.Sources[2].Y), QPoint(200, 120));
    // Not taken, it is the old drag: the coordinates go to its end.
    QCOMPARE(Coordinates(*form_),
             takes ? QStringLiteral("75;70") : QStringLiteral("%1;%2").arg(to.x()).arg(to.y()));
}

void SourceDragTest::clickOnARingWithoutMovingKeepsTheClickMeaning() {
    ShowRings();
    // The point is about 6 px from the first centre, near enough to take the source, but press and
    // release fall on the same spot. Source and selection stay, and the coordinates go to the
    // click.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({66, 61}));
    QCOMPARE(Coordinates(*form_), QStringLiteral("66;61"));
    QCOMPARE(MarkerCentre(*form_), QPoint(66, 61));
    QCOMPARE(form_->State().Sources[1].X, 60);
    QCOMPARE(form_->State().SelIndex, 2);
}

void SourceDragTest::clickOffTheRingsStillSetsTheCoordinates() {
    ShowRings();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({10, 20}));
    QCOMPARE(Coordinates(*form_), QStringLiteral("10;20"));
    QCOMPARE(MarkerCentre(*form_), QPoint(10, 20));
    // A drag that starts off the rings is the old drag: the coordinates go to its end.
    Drag({30, 100}, {62, 62});
    // The drag ends within 3 px of the first source's centre and still leaves it alone: only the
    // place of the press decides.
    QCOMPARE(Coordinates(*form_), QStringLiteral("62;62"));
    QCOMPARE(form_->State().Sources[1].X, 60);
    QCOMPARE(form_->State().Sources[2].X, 200);
}

void SourceDragTest::withoutRingsADragIsTheOldDrag() {
    // The rings are off after init(), so even a press on the very centre of a source does not take
    // it.
    Drag({60, 60}, {90, 70});
    QCOMPARE(form_->State().Sources[1].X, 60);
    QCOMPARE(form_->State().Sources[1].Y, 60);
    QCOMPARE(Coordinates(*form_), QStringLiteral("90;70"));
}

void SourceDragTest::theProbeFollowsEveryDrag_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("slot");
    // The selected source lies under the marker, so the press lands on the marker.
    QTest::newRow("the selected source, under the marker") << QPoint(200, 120) << 2;
    QTest::newRow("another source") << QPoint(60, 60) << 1;
}

void SourceDragTest::theProbeFollowsEveryDrag() {
    QFETCH(QPoint, press);
    QFETCH(int, slot);
    ShowRings();
    Control<QAction>(*form_, "NExplorer")->trigger();
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(press));
    // Both steps count from the press: (60;60) gives (40;40), then (15;55). The checks run between
    // moves with the button down, so probe and labels must follow each move.
    for (const QPoint step : {press + QPoint(-20, -20), press + QPoint(-45, -5)}) {
        QTest::mouseMove(Window(), InWindow(step));
        QCOMPARE(form_->State().Sources[slot].X, step.x());
        QCOMPARE(QPoint(form_->CurrentProbePoint().X, form_->CurrentProbePoint().Y), step);
        QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(),
                 QString::asprintf(" о состоянии в (%d;%d)", step.x(), step.y()));
        QVERIFY(form_->Explorer()
                    ->findChild<QLabel*>("LabelPoint")
                    ->text()
                    .startsWith(QString::asprintf("Точка (%d;%d)", step.x(), step.y())));
    }
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(press + QPoint(-45, -5)));
}

QTEST_MAIN(SourceDragTest)
#include "SourceDragTest.moc"
