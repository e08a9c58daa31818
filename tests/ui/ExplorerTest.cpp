// The point explorer: its window, its table for a fixed scene, its chart against the probe bars
// and its phasors against the steady amplitude.
#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <set>

#include "AmplitudeMap.h"
#include "FieldRenderer.h"
#include "FormFixture.h"
#include "explorer/PhasorDiagram.h"
#include "explorer/PointExplorer.h"
#include "explorer/TimeChart.h"
#include "explorer/ToolWindowPlace.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

// Comparing the result with a whole list also pins the number and order of the columns. A cell
// without an item would give a null pointer here.
QStringList Row(const QTableWidget* table, int row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column) {
        cells << table->item(row, column)->text();
    }
    return cells;
}

}  // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so every
// test starts from a new world and a new form.
class ExplorerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensAsAToolWindowAndClosingChangesNothing();
    void tableOfAFixedScene();
    void anotherWavelengthIsAnotherFrequency();
    void chartEndsOnTheProbesValuesAndScrollsWithTheFrames();
    void phasorsSumToTheSteadyAmplitude();
    void placedBesideTheWindowOrWhereItHidesTheLeastField_data();
    void placedBesideTheWindowOrWhereItHidesTheLeastField();
    void smallestSizeFitsBesideTheStartWindowOn1024();
    void graysAreThePicturesPixels();

private:
    void Tick() { form_->DrawTimer(TFrameKind::Advance); }
    // Over a control first: a move to where the pointer already is would not be delivered.
    void Probe(QPoint fieldPoint) {
        QTest::mouseMove(form_->windowHandle(), QPoint(5, 5));
        QTest::mouseMove(form_->windowHandle(), FieldPointInWindow(*form_, fieldPoint));
        QCOMPARE(form_->CurrentProbePoint().X, fieldPoint.x());
        QCOMPARE(form_->CurrentProbePoint().Y, fieldPoint.y());
    }
    TPointExplorer* Open() {
        Control<QAction>(*form_, "NExplorer")->trigger();
        return form_->Explorer();
    }

    // Declared before form_ so that it is destroyed after it: the form's services point into this
    // object.
    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void ExplorerTest::init() {
    // Assigning keeps the object's address and clears its records and answers; by now cleanup()
    // has destroyed the form that used them.
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void ExplorerTest::cleanup() {
    form_.reset();
}

void ExplorerTest::opensAsAToolWindowAndClosingChangesNothing() {
    AddSource(*form_, 100, 100);
    QVERIFY(form_->Explorer() == nullptr);
    TPointExplorer* explorer = Open();
    QVERIFY(explorer != nullptr);
    QVERIFY(explorer->isVisible());
    QVERIFY(explorer->isWindow());
    QCOMPARE(explorer->windowTitle(), QStringLiteral("Исследование точки"));
    QCOMPARE(explorer->windowType(), Qt::Tool);
    QVERIFY(!explorer->isModal());
    QCOMPARE(explorer->parentWidget(), form_.get());

    // A copy, not a reference: a reference would follow the form, and the comparisons below would
    // hold whatever changed.
    const TSimulationState before = form_->State();
    const QString coordinates = Control<QLineEdit>(*form_, "EditX")->text();
    explorer->close();
    QVERIFY(!explorer->isVisible());
    QCOMPARE(form_->State().SourceCount, before.SourceCount);
    QCOMPARE(form_->State().Phase, before.Phase);
    QCOMPARE(Control<QLineEdit>(*form_, "EditX")->text(), coordinates);
    QVERIFY(form_->isVisible());
    // Frames go on without it, and it comes back where it was.
    Control<QPushButton>(*form_, "BtnInc")->click();
    QCOMPARE(Open(), explorer);
    QVERIFY(explorer->isVisible());
}

void ExplorerTest::tableOfAFixedScene() {
    AddSource(*form_, 100, 100);
    AddSource(*form_, 140, 100);
    TPointExplorer* explorer = Open();
    // 29 px from the first source and 11 px from the second, the selected one: 1.5 λ apart.
    Probe({129, 100});
    const QTableWidget* table = explorer->Table();
    QCOMPARE(table->rowCount(), 2);
    // A path of 29 px is 29 / 12 = 2.42 λ, and amplitude 10 is shown as 6550. Against the selected
    // source the path differs by 29 - 11 = 18 px, or 1.5 λ; 1.5 × 360° = 540°, which is 180° once
    // the whole turn is taken off.
    QCOMPARE(Row(table, 0), (QStringList{"1", "29,00", "2,42", "6550", "18,00", "1,50", "180,0°",
                                         "в противофазе"}));
    // The source added last is the selected one, and differences are counted from it, so its own
    // row has zeros.
    QCOMPARE(Row(table, 1),
             (QStringList{"2", "11,00", "0,92", "6550", "0,00", "0,00", "0,0°", "в фазе"}));
    QCOMPARE(explorer->findChild<QLabel*>("LabelAmplitude")->text(),
             QStringLiteral("Амплитуда колебаний A = 0 (0,00 от max)"));
    QCOMPARE(explorer->findChild<QLabel*>("LabelPlace")->text(),
             QStringLiteral("Точка на минимуме: волны гасят друг друга."));
    QCOMPARE(explorer->findChild<QLabel*>("LabelPoint")->text(),
             QStringLiteral("Точка (129;100) — выбранный источник 2, λ = 12"));

    // On the bisector both paths are equal: a maximum, twice one source's amplitude.
    Probe({120, 40});
    // Both paths are the root of 20² + 60², about 63.2 px, so the amplitudes add up: 6550 + 6550 =
    // 13100.
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("0,00"));
    QCOMPARE(table->item(0, 7)->text(), QStringLiteral("в фазе"));
    QCOMPARE(explorer->findChild<QLabel*>("LabelAmplitude")->text(),
             QStringLiteral("Амплитуда колебаний A = 13100 (1,00 от max)"));
    QCOMPARE(explorer->findChild<QLabel*>("LabelPlace")->text(),
             QStringLiteral("Точка на максимуме: волны приходят в фазе."));
}

void ExplorerTest::anotherWavelengthIsAnotherFrequency() {
    AddSource(*form_, 100, 100, 12);
    AddSource(*form_, 140, 100, 16);
    TPointExplorer* explorer = Open();
    Probe({129, 100});
    // Row 0 has λ = 12 while the selected source has λ = 16. Their phase difference changes with
    // time, so words take the place of degrees and the last column stays empty.
    QCOMPARE(explorer->Table()->item(0, 6)->text(), QStringLiteral("другая частота"));
    QCOMPARE(explorer->Table()->item(0, 7)->text(), QString());
    QCOMPARE(explorer->findChild<QLabel*>("LabelPlace")->text(),
             QStringLiteral("Интерференции нет: нет двух источников с одной длиной волны."));
    // Two sources but one arrow: arrows of different frequencies turn at different speeds and have
    // no steady sum.
    QCOMPARE(explorer->Phasors()->Phasors().size(), 1u);
}

void ExplorerTest::chartEndsOnTheProbesValuesAndScrollsWithTheFrames() {
    AddSource(*form_, 100, 100, 12, 10, 0);
    AddSource(*form_, 180, 60, 9, 6, 90);
    AddSource(*form_, 40, 200, 12, 3, 0);
    TPointExplorer* explorer = Open();
    Probe({77, 91});
    const auto lastMatchesTheBars = [&] {
        const TProbeValues last = explorer->Chart()->Values().back();
        return last.All == Control<QProgressBar>(*form_, "ProgressAll")->value() &&
               last.Sel == Control<QProgressBar>(*form_, "ProgressSel")->value();
    };
    QCOMPARE(explorer->Chart()->Values().size(), std::size_t{TPointExplorer::ChartFrames});
    QVERIFY(lastMatchesTheBars());

    // The timer is stopped after the animation is switched on, so that the frames below come from
    // Tick(), one for each pass.
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    Control<QTimer>(*form_, "Draw")->stop();  // ticks by hand
    for (int i = 0; i < 30; ++i) {
        const std::vector<TProbeValues> before = explorer->Chart()->Values();
        Tick();
        QVERIFY(lastMatchesTheBars());
        const std::vector<TProbeValues>& after = explorer->Chart()->Values();
        // One frame moves the values one place towards the front: after[0] is the old before[1].
        // The last value is new and is checked against the bars instead. Writing k + 1 < size()
        // avoids size() - 1, which would wrap round on an empty list.
        for (std::size_t k = 0; k + 1 < after.size(); ++k) {
            QCOMPARE(after[k].All, before[k + 1].All);
            QCOMPARE(after[k].Sel, before[k + 1].Sel);
        }
    }
    Control<QAbstractButton>(*form_, "CheckAnim")->click();

    // A step back scrolls back to what was shown before the step forward.
    const std::vector<TProbeValues> shown = explorer->Chart()->Values();
    Control<QPushButton>(*form_, "BtnInc")->click();
    QVERIFY(lastMatchesTheBars());
    Control<QPushButton>(*form_, "BtnDec")->click();
    QVERIFY(lastMatchesTheBars());
    // The oldest value fell off on the step forward, so index 0 matches only if the step back
    // brings it out again.
    for (std::size_t k = 0; k < shown.size(); ++k) {
        QCOMPARE(explorer->Chart()->Values()[k].All, shown[k].All);
    }
}

// The arrows turn from frame to frame, but the length of their sum must stay equal to the
// amplitude that TSteadyWaves works out from the state. One common wavelength of 10 keeps all
// three sources in the sum.
void ExplorerTest::phasorsSumToTheSteadyAmplitude() {
    AddSource(*form_, 100, 100, 10, 10, 0);
    AddSource(*form_, 180, 60, 10, 6, 90);
    AddSource(*form_, 40, 200, 10, 3, 300);
    Control<QSlider>(*form_, "TrackDelta")->setValue(9);
    TPointExplorer* explorer = Open();
    for (const QPoint p : {QPoint(77, 91), QPoint(150, 20), QPoint(5, 220)}) {
        Probe(p);
        for (int i = 0; i < 3; ++i) {
            Control<QPushButton>(*form_, "BtnInc")->click();
            const TPhasorArrow sum = explorer->Phasors()->Resultant();
            QCOMPARE(explorer->Phasors()->Phasors().size(), 3u);
            const double steady = TSteadyWaves(form_->State()).AmplitudeAt(p.x(), p.y());
            QVERIFY2(std::abs(std::hypot(sum.Re, sum.Im) - steady) < 1e-6 * 13100,
                     qPrintable(QString::number(std::hypot(sum.Re, sum.Im)) + " against " +
                                QString::number(steady)));
        }
    }
}

void ExplorerTest::placedBesideTheWindowOrWhereItHidesTheLeastField_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("field");
    QTest::addColumn<QRect>("place");
    const QSize wanted(656, 546);
    // Right of the window, 500 px and a gap of 8 give x = 508, and 508 + 656 = 1164 is within
    // 1920, so the full size fits, its top level with the window's.
    QTest::newRow("room on the right")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 500, 430) << QRect(158, 165, 334, 256)
        << QRect(QPoint(508, 0), wanted);
    // From 508 to the edge at 1024 there are 516 px: less than the wanted 656 but more than the
    // smallest 496, so only the width gives way.
    QTest::newRow("narrowed on the right") << QRect(0, 0, 1024, 768) << QRect(0, 0, 500, 430)
                                           << QRect(158, 165, 334, 256) << QRect(508, 0, 516, 546);
    // On the right 1300 + 600 + 8 = 1908 leaves 12 px. On the left the wanted width ends 8 px
    // before the window and starts at 636.
    QTest::newRow("on the left") << QRect(0, 0, 1920, 1080) << QRect(1300, 100, 600, 430)
                                 << QRect(1458, 265, 434, 256)
                                 << QRect(QPoint(1300 - 8 - 656, 100), wanted);
    // Without room beside, at its smallest: it hides less.
    const QSize smallest(496, 406);
    // Either side has 262 - 8 = 254 px, under the smallest width of 496. The top-left corner hides
    // 76 × 72 px of the field; the top-right would hide 226 × 72 and the bottom-left 76 × 228.
    QTest::newRow("centred window: the top-left corner")
        << QRect(0, 0, 1024, 768) << QRect(262, 169, 500, 430) << QRect(420, 334, 334, 256)
        << QRect(QPoint(0, 0), smallest);
    // The field ends at y = 276 and a window at the bottom starts at 768 - 406 = 362, so nothing
    // of the field is hidden.
    QTest::newRow("field at the top: the bottom")
        << QRect(0, 0, 1024, 768) << QRect(262, 0, 500, 430) << QRect(420, 20, 334, 256)
        << QRect(QPoint(0, 768 - 406), smallest);
    // The field begins at x = 158, so a left corner covers 496 - 158 = 338 px of its width and a
    // right one 496. The top covers 406 - 165 = 241 px of its height, the bottom 406.
    QTest::newRow("maximised: the field's left part is hidden least")
        << QRect(0, 0, 1920, 1050) << QRect(0, 0, 1920, 1050) << QRect(158, 165, 1762, 885)
        << QRect(QPoint(0, 0), smallest);
    QTest::newRow("a low screen shortens it")
        << QRect(0, 0, 1024, 500) << QRect(0, 0, 500, 430) << QRect(158, 165, 334, 256)
        << QRect(508, 0, 516, 500);
}

void ExplorerTest::placedBesideTheWindowOrWhereItHidesTheLeastField() {
    QFETCH(QRect, screen);
    QFETCH(QRect, window);
    QFETCH(QRect, field);
    QFETCH(QRect, place);
    // The expected places in the rows are worked out from these same two sizes, so both have to be
    // changed together.
    QCOMPARE(ToolWindowPlace(screen, window, field, QSize(656, 546), QSize(496, 406)), place);
}

void ExplorerTest::smallestSizeFitsBesideTheStartWindowOn1024() {
    Control<QAction>(*form_, "NExplorer")->trigger();
    TPointExplorer* explorer = form_->Explorer();
    QVERIFY(explorer != nullptr);
    QCOMPARE(explorer->minimumSize(), TPointExplorer::Smallest);
    // Window frames of a few pixels each side and the gap between: still on the screen.
    const int beside = form_->width() + 2 * 10 + 8 + TPointExplorer::Smallest.width() + 2 * 10;
    QVERIFY2(beside <= 1024, qPrintable(QString::number(beside)));
    QVERIFY(TPointExplorer::Smallest.height() + 40 <= 768);
    // Its controls still fit at that size.
    explorer->resize(TPointExplorer::Smallest);
    // An explicit minimum size overrides what the layout asks for, so Qt would squeeze the
    // controls without complaint; hence the layout's own minimum is compared.
    QVERIFY(explorer->layout()->minimumSize().width() <= TPointExplorer::Smallest.width());
}

void ExplorerTest::graysAreThePicturesPixels() {
    AddSource(*form_, 100, 100, 12, 10, 0);
    AddSource(*form_, 140, 100, 12, 10, 0);
    AddSource(*form_, 60, 200, 16, 4, 90);
    Control<QSlider>(*form_, "TrackDelta")->setValue(5);
    TPointExplorer* explorer = Open();
    const QLabel* gray = explorer->findChild<QLabel*>("LabelGray");
    const auto says = [](int map, int picture) {
        return QStringLiteral("Серый: на картине амплитуды %1, на картинке смещения %2")
            .arg(map)
            .arg(picture);
    };
    // Rendered once for all three frames, since the steady amplitude does not change from frame to
    // frame. The buffer has the largest field's size, whatever the current one is.
    GrayImage map(MaxFieldWidth, MaxFieldHeight);
    RenderAmplitudeMap(form_->State(), map);
    const QPoint points[] = {{120, 40}, {129, 100}, {3, 3}, {250, 180}, {30, 150}, {160, 120}};
    std::set<int> seen;
    for (int frame = 0; frame < 3; ++frame) {
        Control<QPushButton>(*form_, "BtnInc")->click();
        for (const QPoint p : points) {
            Probe(p);
            const TSimulationState& s = form_->State();
            QCOMPARE(gray->text(), says(map.pixel(p.x(), p.y()), s.FieldImage.pixel(p.x(), p.y())));
            seen.insert(s.FieldImage.pixel(p.x(), p.y()));
            seen.insert(map.pixel(p.x(), p.y()));
        }
    }
    QVERIFY(seen.size() > 6);

    // Over the amplitude map the frames are not rendered while it animates: the moving picture's
    // gray is still the one its frame will have, and the map's the one on the screen.
    Control<QAction>(*form_, "NViewAmplitude")->trigger();
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    Control<QTimer>(*form_, "Draw")->stop();
    for (int frame = 0; frame < 3; ++frame) {
        Tick();
    }
    // Taken once, before the pointer visits the points. The grab covers the whole client area, so
    // FieldOrigin is added to reach a field point.
    const QImage shown = form_->centralWidget()->grab().toImage();
    int behind = 0;
    for (const QPoint p : points) {
        Probe(p);
        // The events of the pointer may let a frame pass: the frame the explorer was shown.
        TSimulationState rendered = form_->State();
        // Renders into the copy, so the form's own picture stays as out of date as it was and can
        // be compared with it.
        RenderField(rendered);
        behind += rendered.FieldImage.pixel(p.x(), p.y()) !=
                  form_->State().FieldImage.pixel(p.x(), p.y());
        const QString expected =
            says(qGray(shown.pixel(FieldOrigin + p)), rendered.FieldImage.pixel(p.x(), p.y()));
        QVERIFY2(gray->text() == expected, qPrintable(gray->text() + " against " + expected));
    }
    // At least one point must differ from the form's own picture. If none did, a label that read
    // that picture directly would pass too.
    QVERIFY(behind > 0);
    Control<QAbstractButton>(*form_, "CheckAnim")->click();

    // Off the field there is no pixel to name.
    explorer->ShowPoint(form_->State(), {-1, 50});
    QVERIFY(gray->text().isEmpty());
}

QTEST_MAIN(ExplorerTest)
#include "ExplorerTest.moc"
