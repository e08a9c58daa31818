// The pointer over the field, the marker and its menu. Mouse input goes through the window, as
// the window system delivers it, so Qt's own grab on a pressed button takes part.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "FormFixture.h"
#include "platform/Edit.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {}  // namespace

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

private:
    QPoint InWindow(QPoint fieldPoint) const { return FieldPointInWindow(*form_, fieldPoint); }
    QWindow* Window() const { return form_->windowHandle(); }

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void PointerTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void PointerTest::cleanup() {
    form_.reset();
}

void PointerTest::movingOverTheFieldProbesThePoint() {
    AddSource(*form_, 100, 90);
    // The marker stands on the new source and takes the pointer's moves there.
    QTest::mouseMove(Window(), InWindow({100, 90}));
    QCOMPARE(form_->CurrentProbePoint().X, 0);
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
    QVERIFY(std::abs(Control<QProgressBar>(*form_, "ProgressSel")->value()) < 60);
    QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(),
             QStringLiteral(" о состоянии в (103;90)"));
}

void PointerTest::movesElsewhereLeaveTheProbePoint() {
    QTest::mouseMove(Window(), InWindow({10, 20}));
    QCOMPARE(form_->CurrentProbePoint().X, 10);
    // Over another control, and over the strip that covers the field's last 25 rows.
    QTest::mouseMove(Window(), InWindow({10, -20}));
    QTest::mouseMove(Window(), InWindow({40, 256 - 10}));
    QCOMPARE(form_->CurrentProbePoint().X, 10);
    QCOMPARE(form_->CurrentProbePoint().Y, 20);
    QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(), QStringLiteral(" о состоянии в (10;20)"));
}

void PointerTest::releaseSetsTheCoordinates_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers{};
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers{};
    QTest::newRow("middle with shift")
        << Qt::MiddleButton << Qt::KeyboardModifiers{Qt::ShiftModifier};
    QTest::newRow("left with ctrl") << Qt::LeftButton << Qt::KeyboardModifiers{Qt::ControlModifier};
}

void PointerTest::releaseSetsTheCoordinates() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    AddSource(*form_, 50, 50);
    QTest::mouseClick(Window(), button, modifiers, InWindow({10, 20}));
    QCOMPARE(Coordinates(*form_), QStringLiteral("10;20"));
    QCOMPARE(MarkerCentre(*form_), QPoint(10, 20));
    QCOMPARE(form_->State().SourceCount, 1);
    QCOMPARE(form_->State().Sources[1].X, 50);  // only Add or Edit take the fields
}

void PointerTest::releaseOnTheMarkerUsesThePixelUnderThePointer() {
    QCOMPARE(MarkerCentre(*form_), QPoint(148, 128));
    QWidget* shape = Control<QWidget>(*form_, "Shape");
    QVERIFY(shape->isVisible());
    // The marker's pixel (4, 1) is field point (148 - 2 + 4, 128 - 2 + 1).
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({150, 127}));
    QCOMPARE(Coordinates(*form_), QStringLiteral("150;127"));
    QCOMPARE(MarkerCentre(*form_), QPoint(150, 127));
}

void PointerTest::leftDragEndingOutsideTheField_data() {
    QTest::addColumn<QPoint>("end");
    QTest::newRow("left of the field, over the controls") << QPoint(-30, 60);
    QTest::newRow("above the field") << QPoint(20, -100);
    QTest::newRow("beyond the window") << QPoint(2100, 40);
}

void PointerTest::leftDragEndingOutsideTheField() {
    QFETCH(QPoint, end);
    AddSource(*form_, 60, 60);
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow({50, 50}));
    QTest::mouseMove(Window(), InWindow(end));
    QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(),
             QString::asprintf(" о состоянии в (%d;%d)", end.x(), end.y()));
    QCOMPARE(Control<QProgressBar>(*form_, "ProgressAll")->value(), 0);
    QCOMPARE(Control<QProgressBar>(*form_, "ProgressSel")->value(), 0);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(end));
    QCOMPARE(Coordinates(*form_), QString::asprintf("%d;%d", end.x(), end.y()));
    QCOMPARE(MarkerCentre(*form_), end);
}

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
    editX->selectAll();
    QTest::keyClick(editX, Qt::Key_Backspace);
    QCOMPARE(MarkerCentre(*form_), QPoint(148, 128));  // no number: the last valid one holds
    QTest::keyClicks(editX, "60");
    QCOMPARE(MarkerCentre(*form_), QPoint(60, 128));
    auto* editY = Control<platform::TEdit>(*form_, "EditY");
    editY->setText(QStringLiteral("10000"));  // beyond the range: the last valid one holds
    QCOMPARE(MarkerCentre(*form_), QPoint(60, 128));
    editY->setText(QStringLiteral("7"));
    QCOMPARE(MarkerCentre(*form_), QPoint(60, 7));
}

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
    QCOMPARE(MarkerCentre(*form_), QPoint(31, 40));
}

QTEST_MAIN(PointerTest)
#include "PointerTest.moc"
