// The pointer over the field, the marker and its menu. Mouse input goes through the window, as
// the window system delivers it, so Qt's own grab on a pressed button takes part.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "FieldRenderer.h"
#include "FormFixture.h"
#include "PointProbe.h"
#include "Scene.h"
#include "platform/Edit.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {}  // namespace

// Drives a real main window with simulated mouse and keyboard input and checks what follows from
// it: the probe point, the label and bars that report it, the coordinate fields and the marker. Qt
// Test calls init before a test function or data row and cleanup after it, so each starts from a
// fresh fake world and a newly shown form. Positions are written as field points and turned into
// window coordinates just before an event is sent. A move changes the probe, a release writes the
// coordinates, and the marker follows the coordinates. The last test repeats the chain with the
// field drawn at double size.
class PointerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void movingOverTheFieldProbesThePoint();
    void movesElsewhereLeaveTheProbePoint();
    void releaseSetsTheCoordinates_data();
    void releaseSetsTheCoordinates();
    void releaseOnTheMarkerUsesThePixelUnderThePointer();
    void leftDragEndingOutsideTheField_data();
    void leftDragEndingOutsideTheField();
    void otherButtonsDoNotCapture();
    void typedCoordinatesMoveTheMarker();
    void markerMenu();
    void tabReachesTheFieldLast();
    void arrowKeysMoveTheProbe();
    void zoomedFieldReadsAndDrawsFieldPixels();

private:
    // Mouse events here go to the top-level window, so a field point has to be converted first.
    // Points off the field, even negative ones, pass through in the same way.
    QPoint InWindow(QPoint fieldPoint) const { return FieldPointInWindow(*form_, fieldPoint); }
    // A widget has a window handle once its native window exists, so this is for use after init
    // has shown the form.
    QWindow* Window() const { return form_->windowHandle(); }

    // Declared before the form, and members are destroyed in reverse order, so the world outlives
    // the window built on it.
    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void PointerTest::init() {
    // The world is replaced while no form exists, since cleanup has destroyed the previous one;
    // swapping these two lines would build the form on the earlier test's leftovers.
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void PointerTest::cleanup() {
    form_.reset();
}

void PointerTest::movingOverTheFieldProbesThePoint() {
    AddSource(*form_, 100, 90);
    // The marker stands on the new source; the pointer resting on it probes the pixel under it,
    // as it would with the marker hidden.
    QVERIFY(Control<QWidget>(*form_, "Shape")->isVisible());
    QCOMPARE(MarkerCentre(*form_), QPoint(100, 90));
    // The marker's top left pixel lies 2 left of and 2 above its centre, so these points are its
    // pixels (3, 2), (2, 2) and (1, 1). Each must read as the field point beneath, not as a
    // position inside the marker.
    for (const QPoint point : {QPoint(101, 90), QPoint(100, 90), QPoint(99, 89)}) {
        QTest::mouseMove(Window(), InWindow(point));
        QCOMPARE(QPoint(form_->CurrentProbePoint().X, form_->CurrentProbePoint().Y), point);
    }
    // This menu entry hides the marker, so the same spot is now probed with nothing lying over the
    // field.
    Control<QAction>(*form_, "NNo")->trigger();
    QTest::mouseMove(Window(), InWindow({101, 90}));
    QTest::mouseMove(Window(), InWindow({100, 90}));
    QCOMPARE(form_->CurrentProbePoint().X, 100);
    QCOMPARE(form_->CurrentProbePoint().Y, 90);
    QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(),
             QStringLiteral(" о состоянии в (100;90)"));
    // On the source itself at the start phase, a crest: full amplitude on both bars.
    QCOMPARE(Control<QProgressBar>(*form_, "ProgressAll")->value(), 6550);
    QCOMPARE(Control<QProgressBar>(*form_, "ProgressSel")->value(), 655);

    QTest::mouseMove(Window(), InWindow({103, 90}));  // a quarter wave out: near zero
    // The source has its crest at distance 0, and 3 pixels of a 12-pixel wave are 90°, where the
    // cosine is 0. The bound of 60 allows for rounding and is still less than a tenth of the
    // crest's 655.
    QVERIFY(std::abs(Control<QProgressBar>(*form_, "ProgressSel")->value()) < 60);
    QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(),
             QStringLiteral(" о состоянии в (103;90)"));
}

void PointerTest::movesElsewhereLeaveTheProbePoint() {
    QTest::mouseMove(Window(), InWindow({10, 20}));
    QCOMPARE(form_->CurrentProbePoint().X, 10);
    // Over another control, and over the strip that covers the field's last 25 rows.
    QTest::mouseMove(Window(), InWindow({10, -20}));
    // The field is 256 rows high, so the strip covers rows 231 to 255 and this point, row 246,
    // lies under it.
    QTest::mouseMove(Window(), InWindow({40, 256 - 10}));
    // The first stray move has the same x as the probe and would show up in y alone; the second
    // differs in both, so x and y are both checked.
    QCOMPARE(form_->CurrentProbePoint().X, 10);
    QCOMPARE(form_->CurrentProbePoint().Y, 20);
    QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(), QStringLiteral(" о состоянии в (10;20)"));
}

void PointerTest::releaseSetsTheCoordinates_data() {
    // QFETCH looks a column up by this name and type, so the strings here and the variables in the
    // test function must agree.
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers{};
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers{};
    QTest::newRow("middle with shift")
        << Qt::MiddleButton << Qt::KeyboardModifiers{Qt::ShiftModifier};
    QTest::newRow("left with ctrl") << Qt::LeftButton << Qt::KeyboardModifiers{Qt::ControlModifier};
}

// A click is a press and a release at one point. Whatever the button and modifier in the row, it
// must fill the coordinate fields and move the marker, and leave the table of sources alone.
void PointerTest::releaseSetsTheCoordinates() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    AddSource(*form_, 50, 50);
    QTest::mouseClick(Window(), button, modifiers, InWindow({10, 20}));
    QCOMPARE(Coordinates(*form_), QStringLiteral("10;20"));
    QCOMPARE(MarkerCentre(*form_), QPoint(10, 20));
    // The table counts from 1: with one source in it, Sources[1] is that source.
    QCOMPARE(form_->State().SourceCount, 1);
    QCOMPARE(form_->State().Sources[1].X, 50);  // only Add or Edit take the fields
}

void PointerTest::releaseOnTheMarkerUsesThePixelUnderThePointer() {
    QCOMPARE(MarkerCentre(*form_), QPoint(148, 128));
    QWidget* shape = Control<QWidget>(*form_, "Shape");
    // If the marker were hidden the click would reach the field directly and the test would show
    // nothing about clicks on the marker.
    QVERIFY(shape->isVisible());
    // The marker's pixel (4, 1) is field point (148 - 2 + 4, 128 - 2 + 1).
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({150, 127}));
    // Neither the marker's own (4, 1) nor its old centre (148, 128) may come out here.
    QCOMPARE(Coordinates(*form_), QStringLiteral("150;127"));
    QCOMPARE(MarkerCentre(*form_), QPoint(150, 127));
}

void PointerTest::leftDragEndingOutsideTheField_data() {
    QTest::addColumn<QPoint>("end");
    QTest::newRow("left of the field, over the controls") << QPoint(-30, 60);
    QTest::newRow("above the field") << QPoint(20, -100);
    QTest::newRow("beyond the window") << QPoint(2100, 40);
}

// A left press inside the field captures the mouse, so the moves and the release outside it still
// arrive. The point is not clamped to the field: a drag ending at (-30, 60) reports and stores
// exactly that.
void PointerTest::leftDragEndingOutsideTheField() {
    QFETCH(QPoint, end);
    AddSource(*form_, 60, 60);
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow({50, 50}));
    QTest::mouseMove(Window(), InWindow(end));
    QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(),
             QString::asprintf(" о состоянии в (%d;%d)", end.x(), end.y()));
    // There is a source in the table, so the zeros come from the point lying off the field and not
    // from an empty scene.
    QCOMPARE(Control<QProgressBar>(*form_, "ProgressAll")->value(), 0);
    QCOMPARE(Control<QProgressBar>(*form_, "ProgressSel")->value(), 0);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(end));
    QCOMPARE(Coordinates(*form_), QString::asprintf("%d;%d", end.x(), end.y()));
    QCOMPARE(MarkerCentre(*form_), end);
}

// Counterpart of the left drag: the same way out of the field with the right button. The move and
// the release go elsewhere, so the probe stays at the pressed point and the coordinates keep their
// starting value.
void PointerTest::otherButtonsDoNotCapture() {
    QTest::mousePress(Window(), Qt::RightButton, {}, InWindow({50, 50}));
    QTest::mouseMove(Window(), InWindow({-30, 60}));
    QTest::mouseRelease(Window(), Qt::RightButton, {}, InWindow({-30, 60}));
    QCOMPARE(Coordinates(*form_), QStringLiteral("148;128"));
    QCOMPARE(form_->CurrentProbePoint().X, 50);
    QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(), QStringLiteral(" о состоянии в (50;50)"));
}

void PointerTest::typedCoordinatesMoveTheMarker() {
    auto* editX = Control<platform::TEdit>(*form_, "EditX");
    editX->setFocus();
    // With the whole text selected a single Backspace empties the edit, which is the state to be
    // tested.
    editX->selectAll();
    QTest::keyClick(editX, Qt::Key_Backspace);
    QCOMPARE(MarkerCentre(*form_), QPoint(148, 128));  // no number: the last valid one holds
    // The keys arrive one by one, so the edit holds 6 before it holds 60; the marker is compared
    // after the last key.
    QTest::keyClicks(editX, "60");
    QCOMPARE(MarkerCentre(*form_), QPoint(60, 128));
    auto* editY = Control<platform::TEdit>(*form_, "EditY");
    editY->setText(QStringLiteral("10000"));  // beyond the range: the last valid one holds
    QCOMPARE(MarkerCentre(*form_), QPoint(60, 128));
    // A valid number set after a refused one takes effect at once, and x keeps the 60 typed
    // before.
    editY->setText(QStringLiteral("7"));
    QCOMPARE(MarkerCentre(*form_), QPoint(60, 7));
}

// The two menu entries exclude each other: one hides the marker, the other shows it again. While
// hidden, the marker must still follow the coordinates, because it has to reappear in the right
// place.
void PointerTest::markerMenu() {
    QWidget* shape = Control<QWidget>(*form_, "Shape");
    auto* never = Control<QAction>(*form_, "NNo");
    auto* still = Control<QAction>(*form_, "NAnim");
    never->trigger();
    QVERIFY(never->isChecked());
    QVERIFY(!still->isChecked());
    QVERIFY(!shape->isVisible());

    AddSource(*form_, 30, 40);
    AddSource(*form_, 70, 80);
    auto* list = Control<QListWidget>(*form_, "ListBox");
    // An item's rectangle is given in the coordinates of the list's viewport, so the click has to
    // go to the viewport and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QCOMPARE(Coordinates(*form_), QStringLiteral("30;40"));
    QVERIFY(!shape->isVisible());
    // With the marker hidden a click where it stands reaches the field.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({31, 40}));
    QCOMPARE(Coordinates(*form_), QStringLiteral("31;40"));

    still->trigger();
    QVERIFY(still->isChecked());
    QVERIFY(!never->isChecked());
    QVERIFY(shape->isVisible());
    // The marker was hidden at (148, 128); the list click and the field click moved the
    // coordinates to (30, 40) and then (31, 40) while it was out of sight.
    QCOMPARE(MarkerCentre(*form_), QPoint(31, 40));
}

void PointerTest::tabReachesTheFieldLast() {
    form_->activateWindow();
    // The application has no focus widget until one of its windows is active, so the focus checks
    // below have to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* field = Control<QWidget>(*form_, "PaintBox");
    // The window starts in the first edit, not in the field.
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>(*form_, "EditX"));
    AddSource(*form_, 100, 90);  // the step buttons take the focus only when they work
    // A disabled button does not accept the focus, and the Tab below would then start from another
    // control.
    QVERIFY(Control<QWidget>(*form_, "BtnDec")->isEnabled());
    Control<QWidget>(*form_, "BtnDec")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field);
    // A click on the field leaves the focus where it was.
    Control<QWidget>(*form_, "EditY")->setFocus();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({40, 40}));
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>(*form_, "EditY"));
}

// A plain arrow moves the probe by 1 and an arrow with Shift by 10. The mouse supplies the
// starting point, which shows that both kinds of input move one and the same probe.
void PointerTest::arrowKeysMoveTheProbe() {
    AddSource(*form_, 100, 90, 12);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* field = Control<QWidget>(*form_, "PaintBox");
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::mouseMove(Window(), InWindow({50, 60}));
    const auto probe = [this] {
        return QPoint(form_->CurrentProbePoint().X, form_->CurrentProbePoint().Y);
    };
    QCOMPARE(probe(), QPoint(50, 60));

    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers shift;
        QPoint to;
    };
    // A reference to the form's live state, so the values expected for the bars are worked out
    // from the state as it is after each key.
    const TSimulationState& s = form_->State();
    // The steps add up from (50, 60), so the order of the rows matters: each target is the one
    // before it moved by 1 or 10.
    for (const Press& press :
         {Press{Qt::Key_Right, {}, {51, 60}}, Press{Qt::Key_Down, {}, {51, 61}},
          Press{Qt::Key_Left, Qt::ShiftModifier, {41, 61}},
          Press{Qt::Key_Up, Qt::ShiftModifier, {41, 51}}, Press{Qt::Key_Left, {}, {40, 51}}}) {
        QTest::keyClick(field, press.key, press.shift);
        QCOMPARE(probe(), press.to);
        // The bars follow as they follow the pointer.
        QCOMPARE(Control<QProgressBar>(*form_, "ProgressSel")->value(),
                 ProbeValues(s, form_->CurrentProbePoint()).Sel);
    }
    QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(), QStringLiteral(" о состоянии в (40;51)"));

    // The field's edges hold the probe.
    for (int i = 0; i < 6; ++i) {
        // From y = 51 five steps lead to 1, and the sixth, which would give -9, stops at 0.
        QTest::keyClick(field, Qt::Key_Up, Qt::ShiftModifier);
    }
    QCOMPARE(probe(), QPoint(40, 0));
    // Forty steps of 10 are more than the field is wide, so the last ones press against the right
    // edge.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    }
    QCOMPARE(probe(), QPoint(s.FieldWidth - 1, 0));

    // Enter is a click on the probe's point: the coordinates and the marker.
    QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
    // Ten left of the last column and ten down from row 0: the probe is now at (FieldWidth - 11,
    // 10).
    QTest::keyClick(field, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(Coordinates(*form_), QStringLiteral("%1;10").arg(s.FieldWidth - 11));
    QCOMPARE(MarkerCentre(*form_), QPoint(s.FieldWidth - 11, 10));
    QTest::keyClick(field, Qt::Key_Down);
    // Return and the keypad's Enter are different keys in Qt, so both are tried, each at its own
    // point.
    QTest::keyClick(field, Qt::Key_Enter);
    QCOMPARE(Coordinates(*form_), QStringLiteral("%1;11").arg(s.FieldWidth - 11));
}

void PointerTest::zoomedFieldReadsAndDrawsFieldPixels() {
    AddSource(*form_, 60, 50, 9, 7, 30);
    AddSource(*form_, 120, 80, 13, 10, 0);
    // A reference, so its field size changes with the zoom; the size before is copied into start
    // for the comparisons.
    const TSimulationState& s = form_->State();
    const QSize start(s.FieldWidth, s.FieldHeight);
    Control<QAction>(*form_, "NZoom2")->trigger();
    QCOMPARE(QSize(s.FieldWidth, s.FieldHeight), start / 2);
    // The marker would cover part of the picture compared pixel by pixel below.
    Control<QAction>(*form_, "NNo")->trigger();

    // Both screen pixels of a field pixel give that field pixel.
    const QPoint window = FieldPointInWindow(*form_, {0, 0});
    for (const QPoint screen : {QPoint(81, 41), QPoint(80, 40)}) {
        // Arriving from a neighbouring pixel makes the next line a real change of position. In the
        // first pass the pointer goes from (82, 42), field pixel (41, 21), to (81, 41), which is
        // (40, 20).
        QTest::mouseMove(Window(), window + screen + QPoint(1, 1));
        QTest::mouseMove(Window(), window + screen);
        QCOMPARE(QPoint(form_->CurrentProbePoint().X, form_->CurrentProbePoint().Y),
                 QPoint(40, 20));
        QTest::mouseClick(Window(), Qt::LeftButton, {}, window + screen);
        QCOMPARE(Coordinates(*form_), QStringLiteral("40;20"));
    }
    // The screen pixel left of the field and the one above it lie off it, at −1: a drag from
    // inside ends there.
    for (const auto& [screen, field] : {std::pair{QPoint(-1, 41), QStringLiteral("-1;20")},
                                        std::pair{QPoint(81, -1), QStringLiteral("40;-1")}}) {
        QTest::mousePress(Window(), Qt::LeftButton, {}, window + QPoint(81, 41));
        QTest::mouseMove(Window(), window + screen);
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, window + screen);
        // Halving has to round down: -1 / 2 in C++ integers is 0, which would be a point of the
        // field, while -1 is expected. The other coordinate gives 41 / 2 = 20.
        QCOMPARE(Coordinates(*form_), field);
    }

    // The picture is the renderer's at the smaller field, each pixel a 2 × 2 block.
    TScene scene;
    // The same numbers as in the AddSource calls above; the two pictures can match only while they
    // agree.
    scene.Sources = {MakeSource(60, 50, 9, 7, 30), MakeSource(120, 80, 13, 10, 0)};
    scene.FieldWidth = s.FieldWidth;
    scene.FieldHeight = s.FieldHeight;
    const std::unique_ptr<TSimulationState> rendered = MakeSimulation(scene);
    RenderField(*rendered);
    const GrayView saved = form_->ShownField();
    QCOMPARE(QSize(saved.width, saved.height), start / 2);
    const QImage shown = form_->centralWidget()->grab().toImage();
    // The last 20 field rows are 40 screen rows at this scale, enough to leave out the strip that
    // lies over the bottom 25.
    for (int y = 0; y < s.FieldHeight - 20; ++y) {
        for (int x = 0; x < s.FieldWidth; ++x) {
            const int v = rendered->FieldImage.pixel(x, y);
            // Rows are found by the stride, which may be larger than the width.
            QCOMPARE(int{saved.pixels[y * saved.stride + x]}, v);
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QPoint at = FieldOrigin + QPoint(2 * x, 2 * y) + d;
                // Field pixel (40, 20) has to fill the screen pixels (80, 40) to (81, 41) in one
                // grey, with no smoothing between neighbours.
                if (shown.pixel(at) != qRgb(v, v, v)) {
                    QFAIL(qPrintable(QStringLiteral("field (%1;%2)").arg(x).arg(y)));
                }
            }
        }
    }

    // Back to ×1: the field the window had.
    Control<QAction>(*form_, "NZoom1")->trigger();
    QCOMPARE(QSize(s.FieldWidth, s.FieldHeight), start);
}

QTEST_MAIN(PointerTest)
#include "PointerTest.moc"
