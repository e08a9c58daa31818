// The window as a lesson uses it: where the tool windows open and are found again, a zoom that
// keeps the experiment in view, the experiments that fit, and a restart that keeps the window.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "FormFixture.h"
#include "Scene.h"
#include "ToolWindowRoom.h"
#include "explorer/PointExplorer.h"
#include "tools/ScreenLineTool.h"
#include "views/ExperimentNote.h"
#include "views/ScreenGraph.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

const QSize ExplorerWanted(656, 546);
const QSize NoteSize(360, 160);
const QSize GraphWanted(560, 260);

/** The part of `tool` over `window` outside `field`: the menu bar and the controls covered. */
bool CoversControls(const QRect& tool, const QRect& window, const QRect& field) {
    const QRect over = tool.intersected(window);
    return !over.isEmpty() && !field.contains(over);
}

}  // namespace

class LessonWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolWindowsKeepOffTheMenuAndTheControls_data();
    void toolWindowsKeepOffTheMenuAndTheControls();
    void openedInTheWindowTheyKeepOffItsControls();
    void aToolWindowOpensWhereItWasLeft();
    void aZoomKeepsTheExperimentInView_data();
    void aZoomKeepsTheExperimentInView();
    void aZoomTooLargeSaysSo();
    void onlyExperimentsThatFitAreOffered();
    void aRestartKeepsTheWindow();

private:
    /** Opens the experiment whose file name ends so, from the program's own experiments. */
    void OpenExperiment(const char* file);
    TScene Shown() const;

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void LessonWindowTest::init() {
    world_ = FakeWorld();
    world_.dataFolders = {QStringLiteral(VOLNARIS_RESOURCES_DIR)};
    form_ = ShowForm(world_);
}

void LessonWindowTest::cleanup() {
    form_.reset();
}

void LessonWindowTest::OpenExperiment(const char* file) {
    for (QAction* item : Control<QMenu>(*form_, "NExperiments")->actions()) {
        if (item->data().toString().endsWith(QString::fromLatin1(file))) {
            item->trigger();
            return;
        }
    }
    QFAIL(file);
}

void LessonWindowTest::toolWindowsKeepOffTheMenuAndTheControls_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("roomy");        // the field holds the explorer at its smallest
    QTest::addColumn<bool>("sourcesFree");  // and beside the sources
    QTest::addColumn<QMargins>("frame");    // what the window manager puts around a window
    // The start window's frame and its controls: a menu bar, 158 pixels of controls on the
    // left, 143 above the field and a strip of 25 over its bottom.
    const QSize start(490, 440);
    QTest::newRow("1024 × 768, the start window")
        << QRect(0, 0, 1024, 768) << QRect(QPoint(0, 0), start) << false << false << QMargins();
    QTest::newRow("1024 × 768, maximised")
        << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << true << true << QMargins();
    // A title bar pushes the explorer up over Young's slits unless it fits below them.
    QTest::newRow("1024 × 768, maximised, framed")
        << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << true << true
        << QMargins(1, 20, 1, 1);
    QTest::newRow("1366 × 768, maximised")
        << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 768) << true << true << QMargins();
    QTest::newRow("1280 × 1024, the start window in the middle")
        << QRect(0, 0, 1280, 1024) << QRect(QPoint(395, 292), start) << false << false
        << QMargins();
    QTest::newRow("1920 × 1080, maximised under a panel")
        << QRect(0, 30, 1920, 1050) << QRect(0, 30, 1920, 1050) << true << true << QMargins();
    QTest::newRow("1920 × 1080 at 200 %, the whole screen")
        << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540) << false << false << QMargins();
    QTest::newRow("800 × 600, maximised")
        << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << true << false << QMargins();
}

void LessonWindowTest::toolWindowsKeepOffTheMenuAndTheControls() {
    QFETCH(QRect, screen);
    QFETCH(QRect, window);
    QFETCH(bool, roomy);
    QFETCH(bool, sourcesFree);
    QFETCH(QMargins, frame);
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    TToolWindowRoom room;
    room.Screen = screen;
    room.Window = window;
    room.Menu = QRect(window.topLeft(), QSize(window.width(), 24));
    room.Field = window.adjusted(158, 24 + 143, 0, -25);
    // Young's slits in the middle of the field, the screen line across it below them.
    const QPoint middle = room.Field.center();
    room.Sources = {middle + QPoint(-15, -100), middle + QPoint(15, -100)};
    room.Segments = {
        QLine(room.Field.left(), middle.y() + 100, room.Field.right(), middle.y() + 100)};
    room.Experiment = QRect(QPoint(room.Field.left(), middle.y() - 100),
                            QPoint(room.Field.right(), middle.y() + 100));
    const std::pair<QSize, QSize> tools[] = {{ExplorerWanted, TPointExplorer::Smallest},
                                             {NoteSize, NoteSize},
                                             {GraphWanted, TScreenGraph::Smallest}};
    for (const auto& [wanted, smallest] : tools) {
        const QRect place = ToolWindowSpot(room, wanted + framing, smallest + framing);
        const QString where = QStringLiteral("%1,%2 %3×%4")
                                  .arg(place.x())
                                  .arg(place.y())
                                  .arg(place.width())
                                  .arg(place.height());
        QVERIFY2(screen.contains(place), qPrintable(where));
        QVERIFY2(place.width() >= smallest.width() + framing.width() &&
                     place.height() >= smallest.height() + framing.height(),
                 qPrintable(where));
        QVERIFY2(!place.intersects(room.Menu), qPrintable(where));
        // Where the field is smaller than the explorer, something has to give.
        if (roomy) {
            QVERIFY2(!CoversControls(place, window, room.Field), qPrintable(where));
        }
        for (const QPoint source : room.Sources) {
            QVERIFY2(!sourcesFree || !place.contains(source), qPrintable(where));
        }
        room.Taken.push_back(place);
    }
}

void LessonWindowTest::openedInTheWindowTheyKeepOffItsControls() {
    form_->showMaximized();
    QTRY_VERIFY(form_->State().FieldWidth > 600);
    OpenExperiment("14-young.volnaris");  // opens "Опыт"; its screen line opens "Экран"
    Control<QAction>(*form_, "NExplorer")->trigger();
    const QRect window = form_->frameGeometry();
    QWidget* field = Control<QWidget>(*form_, "PaintBox");
    QRect onScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
    QCOMPARE(onScreen.size(), QSize(form_->State().FieldWidth, form_->State().FieldHeight));
    auto* strip = Control<QWidget>(*form_, "CoolBar1");
    onScreen.setBottom(strip->mapToGlobal(QPoint(0, 0)).y() - 1);
    const TSimulationState& s = form_->State();
    for (QWidget* tool :
         {static_cast<QWidget*>(form_->ExperimentNote()),
          static_cast<QWidget*>(form_->ScreenGraph()), static_cast<QWidget*>(form_->Explorer())}) {
        QVERIFY(tool != nullptr && tool->isVisible());
        const QRect place = tool->frameGeometry();
        const QString where = QStringLiteral("%1 at %2,%3 %4×%5 over the field %6,%7 %8×%9")
                                  .arg(tool->objectName())
                                  .arg(place.x())
                                  .arg(place.y())
                                  .arg(place.width())
                                  .arg(place.height())
                                  .arg(onScreen.x())
                                  .arg(onScreen.y())
                                  .arg(onScreen.width())
                                  .arg(onScreen.height());
        QVERIFY2(!CoversControls(place, window, onScreen), qPrintable(where));
        QVERIFY(!place.intersects(
            form_->menuBar()->geometry().translated(form_->mapToGlobal(QPoint(0, 0)))));
        for (int k = 1; k <= s.SourceCount; ++k) {
            QVERIFY(!place.contains(onScreen.topLeft() + QPoint(s.Sources[k].X, s.Sources[k].Y)));
        }
    }
}

void LessonWindowTest::aToolWindowOpensWhereItWasLeft() {
    Control<QAction>(*form_, "NExplorer")->trigger();
    TPointExplorer* explorer = form_->Explorer();
    explorer->move(30, 40);
    explorer->resize(500, 400);
    const QRect left = explorer->frameGeometry();
    explorer->close();
    QCOMPARE(world_.toolPlaces.at(QStringLiteral("explorer-100")), left);

    // The next run opens it there.
    form_ = ShowForm(world_);
    Control<QAction>(*form_, "NExplorer")->trigger();
    QCOMPARE(form_->Explorer()->frameGeometry(), left);
    // A place no longer on the screen is not used.
    form_->Explorer()->move(5000, 40);
    form_->close();
    form_ = ShowForm(world_);
    Control<QAction>(*form_, "NExplorer")->trigger();
    QVERIFY(form_->screen()->availableGeometry().contains(form_->Explorer()->frameGeometry()));
}

TScene LessonWindowTest::Shown() const {
    const TSimulationState& s = form_->State();
    TScene scene;
    for (int k = 1; k <= s.SourceCount; ++k) {
        scene.Sources.push_back(s.Sources[k]);
    }
    scene.ScreenLine = form_->ScreenLineTool().Segment();
    return scene;
}

void LessonWindowTest::aZoomKeepsTheExperimentInView_data() {
    QTest::addColumn<QString>("zoom");
    QTest::newRow("×2") << QStringLiteral("NZoom2");
    QTest::newRow("×3") << QStringLiteral("NZoom3");
    QTest::newRow("×2 then ×1") << QStringLiteral("NZoom2 NZoom1");
    QTest::newRow("×3 then ×2") << QStringLiteral("NZoom3 NZoom2");
}

void LessonWindowTest::aZoomKeepsTheExperimentInView() {
    QFETCH(QString, zoom);
    // Large enough for Young's slits and their screen at ×3.
    form_->resize(1400, 1000);
    QTRY_VERIFY(form_->State().FieldWidth > 3 * 334);
    OpenExperiment("14-young.volnaris");
    const TScene opened = Shown();
    for (const QString& item : zoom.split(QLatin1Char(' '))) {
        Control<QAction>(*form_, item.toLatin1().constData())->trigger();
    }
    const TSimulationState& s = form_->State();
    const TScene shown = Shown();
    // Every source and both ends of the line in the field, moved all by one shift.
    QVERIFY(world_.messages.empty());
    const QPoint shift(shown.Sources[0].X - opened.Sources[0].X,
                       shown.Sources[0].Y - opened.Sources[0].Y);
    for (std::size_t k = 0; k < shown.Sources.size(); ++k) {
        const TSource& source = shown.Sources[k];
        QVERIFY(source.X >= 0 && source.X < s.FieldWidth && source.Y >= 0 &&
                source.Y < s.FieldHeight);
        QCOMPARE(QPoint(source.X, source.Y) - shift,
                 QPoint(opened.Sources[k].X, opened.Sources[k].Y));
    }
    const TSegment line = *shown.ScreenLine;
    QVERIFY(line.X1 >= 0 && line.X2 < s.FieldWidth && line.Y1 >= 0 && line.Y2 < s.FieldHeight);
    QCOMPARE(line.X1 - shift.x(), opened.ScreenLine->X1);
    QCOMPARE(line.Y1 - shift.y(), opened.ScreenLine->Y1);
    // Centred as it opened: half the room on each side, to the pixel.
    QVERIFY(std::abs(line.X1 + line.X2 - (s.FieldWidth - 1)) <= 1);
    // The description's coordinates are off by the whole shift from the file's.
    const QPoint fromFile = QPoint(shown.Sources[0].X, shown.Sources[0].Y) - QPoint(152, 10);
    QVERIFY(form_->ExperimentNote()->Shift().contains(
        QStringLiteral("прибавьте %1 по x и %2 по y").arg(fromFile.x()).arg(fromFile.y())));
}

void LessonWindowTest::aZoomTooLargeSaysSo() {
    // The start window: Young's 334 pixels of screen line are wider than the field at ×2.
    OpenExperiment("14-young.volnaris");
    Control<QAction>(*form_, "NZoom2")->trigger();
    const TSimulationState& s = form_->State();
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QCOMPARE(world_.messages[0].text,
             QStringLiteral("При увеличении ×2 опыт больше поля: в поле 167 × 128 точек, а опыту "
                            "нужно 334 × 201. Источники стоят в середине поля, «Экран» виден не "
                            "целиком."));
    // The sources stay in view, in the middle.
    for (int k = 1; k <= s.SourceCount; ++k) {
        QVERIFY(s.Sources[k].X >= 0 && s.Sources[k].X < s.FieldWidth);
        QVERIFY(s.Sources[k].Y >= 0 && s.Sources[k].Y < s.FieldHeight);
    }
    QVERIFY(std::abs(s.Sources[1].X + s.Sources[2].X - (s.FieldWidth - 1)) <= 1);
}

void LessonWindowTest::onlyExperimentsThatFitAreOffered() {
    auto* menu = Control<QMenu>(*form_, "NExperiments");
    const auto young = [menu] {
        for (QAction* item : menu->actions()) {
            if (item->data().toString().endsWith(QStringLiteral("14-young.volnaris"))) {
                return item;
            }
        }
        return static_cast<QAction*>(nullptr);
    };
    emit menu->aboutToShow();
    QVERIFY(young()->isEnabled());
    QVERIFY(young()->toolTip().startsWith(QStringLiteral("Два близких источника")));
    Control<QAction>(*form_, "NZoom2")->trigger();  // a field of 167 × 128
    emit menu->aboutToShow();
    QVERIFY(!young()->isEnabled());
    QCOMPARE(young()->toolTip(),
             QStringLiteral("Опыт больше поля: ему нужно 334 × 201 точек, а в поле 167 × 128. "
                            "Выберите меньшее увеличение поля или масштаб."));
    Control<QAction>(*form_, "NZoom1")->trigger();
    emit menu->aboutToShow();
    QVERIFY(young()->isEnabled());
}

void LessonWindowTest::aRestartKeepsTheWindow() {
    form_->showMaximized();
    QTRY_VERIFY(form_->State().FieldWidth > 600);
    OpenExperiment("14-young.volnaris");
    Control<QAction>(*form_, "NZoom2")->trigger();
    Control<QAction>(*form_, "NTheoryLines")->trigger();
    Control<QAction>(*form_, "NViewAmplitude")->trigger();
    Control<QAction>(*form_, "NExplorer")->trigger();
    const QStringList checked{"NViewAmplitude", "NTheoryLines", "NZoom2"};
    world_.restartAnswer = true;
    Control<QAction>(*form_, "NScale150")->trigger();
    QCOMPARE(world_.restartedWindow.size(), std::size_t{1});

    auto restarted = ShowForm(world_);
    // As the next run does: the scene once the window is maximised.
    restarted->Resume(world_.restartedWith[0], world_.restartedWindow[0]);
    form_ = std::move(restarted);
    QTRY_VERIFY(form_->Explorer() != nullptr);
    QVERIFY(form_->isMaximized());
    QCOMPARE(form_->Window().FieldZoom, 2);
    QCOMPARE(form_->View(), TFieldView::Amplitude);
    for (const QString& name : checked) {
        QVERIFY2(Control<QAction>(*form_, name.toLatin1().constData())->isChecked(),
                 qPrintable(name));
    }
    QVERIFY(!Control<QAction>(*form_, "NZoom1")->isChecked());
    QVERIFY(form_->ExperimentNote() != nullptr && form_->ExperimentNote()->isVisible());
    QCOMPARE(form_->ExperimentNote()->Title(), QStringLiteral("Опыт Юнга"));
    QVERIFY(form_->Explorer() != nullptr && form_->Explorer()->isVisible());
    QVERIFY(form_->ScreenGraph() != nullptr && form_->ScreenGraph()->isVisible());
    // The sources in view of the zoomed field.
    const TSimulationState& s = form_->State();
    for (int k = 1; k <= s.SourceCount; ++k) {
        QVERIFY(s.Sources[k].X >= 0 && s.Sources[k].X < s.FieldWidth);
        QVERIFY(s.Sources[k].Y >= 0 && s.Sources[k].Y < s.FieldHeight);
    }

    // Words it does not know are passed over.
    form_->RestoreWindowState("NZoom9 NZoom2 <b> maximized=1 \xff");
    QCOMPARE(form_->Window().FieldZoom, 2);
}

QTEST_MAIN(LessonWindowTest)
#include "LessonWindowTest.moc"
