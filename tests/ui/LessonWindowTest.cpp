// The window as a lesson uses it: where the tool windows open and are found again, a zoom that
// keeps the experiment in view, the experiments that fit, and a restart that keeps the window.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <tuple>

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

/** Whether `place` hides the source at `source`, its ring and marker, as a class sees them. */
bool HidesSource(const QRect& place, QPoint source) {
    return place.adjusted(-12, -12, 12, 12).contains(source);
}

/** Whether any pixel of `line` lies under `place`. */
bool HidesLine(const QRect& place, const QLine& line) {
    const int steps = std::max(std::abs(line.dx()), std::abs(line.dy()));
    for (int i = 0; i <= steps; ++i) {
        const int x = line.x1() + (steps == 0 ? 0 : line.dx() * i / steps);
        const int y = line.y1() + (steps == 0 ? 0 : line.dy() * i / steps);
        if (place.contains(x, y)) {
            return true;
        }
    }
    return false;
}

/**
 * What `place` hides, worst first: the menu bar, then the sources, then how many controls,
 * segments and tool windows it touches.
 */
std::tuple<bool, int, int> Hidden(const TToolWindowRoom& room, const QRect& place) {
    int sources = 0;
    for (const QPoint source : room.Sources) {
        sources += HidesSource(place, source) ? 1 : 0;
    }
    int things = 0;
    for (const std::vector<QRect>* rects : {&room.Controls, &room.Taken}) {
        for (const QRect& rect : *rects) {
            things += rect.intersects(place) ? 1 : 0;
        }
    }
    for (const QLine& line : room.Segments) {
        things += HidesLine(place, line) ? 1 : 0;
    }
    return {place.intersects(room.Menu), sources, things};
}

/** The least any place of `size` on the screen hides, every other pixel tried. */
std::tuple<bool, int, int> LeastHidden(const TToolWindowRoom& room, QSize size) {
    std::tuple<bool, int, int> least{true, 1000, 1000};
    for (int y = room.Screen.top(); y + size.height() - 1 <= room.Screen.bottom(); y += 2) {
        for (int x = room.Screen.left(); x + size.width() - 1 <= room.Screen.right(); x += 2) {
            least = std::min(least, Hidden(room, QRect(QPoint(x, y), size)));
        }
    }
    return least;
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
    QTest::addColumn<QMargins>("frame");  // what the window manager puts around a window
    // What every tool window opened in turn keeps off: the controls, the sources, the screen
    // line, the other tool windows.
    QTest::addColumn<bool>("controlsFree");
    QTest::addColumn<bool>("sourcesFree");
    QTest::addColumn<bool>("lineFree");
    QTest::addColumn<bool>("apart");
    const QSize start(490, 440);
    const QMargins framed(1, 20, 1, 1);
    QTest::newRow("1024 × 768, the start window")
        << QRect(0, 0, 1024, 768) << QRect(QPoint(0, 0), start) << QMargins() << true << true
        << true << true;
    // The explorer is wider than the room beside Young's slits and higher than the room above
    // or below them: it covers some of the screen line, the least it can hide.
    QTest::newRow("1024 × 768, maximised") << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768)
                                           << QMargins() << true << true << false << true;
    // A title bar takes the last rows it had below the slits: it covers the strip too.
    QTest::newRow("1024 × 768, maximised, framed")
        << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << framed << false << true << false
        << true;
    QTest::newRow("1366 × 768, maximised") << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 768)
                                           << QMargins() << true << true << true << true;
    // The screen has no room for the explorer above, below or beside the window.
    QTest::newRow("1280 × 1024, the start window in the middle")
        << QRect(0, 0, 1280, 1024) << QRect(QPoint(395, 292), start) << QMargins() << false << true
        << true << true;
    QTest::newRow("1920 × 1080, maximised under a panel")
        << QRect(0, 30, 1920, 1050) << QRect(0, 30, 1920, 1050) << framed << true << true << true
        << true;
    // Half the screen's width and two thirds of its height: the explorer hides controls, but
    // not Young's slits.
    QTest::newRow("1920 × 1080 at 200 %, the whole screen")
        << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540) << QMargins(1, 10, 1, 3) << false << true
        << false << false;
    // Narrower than the explorer beside the slits and higher than the field.
    QTest::newRow("800 × 600, maximised") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600)
                                          << QMargins() << false << false << false << false;
}

void LessonWindowTest::toolWindowsKeepOffTheMenuAndTheControls() {
    QFETCH(QRect, screen);
    QFETCH(QRect, window);
    QFETCH(QMargins, frame);
    QFETCH(bool, controlsFree);
    QFETCH(bool, sourcesFree);
    QFETCH(bool, lineFree);
    QFETCH(bool, apart);
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    TToolWindowRoom room;
    room.Screen = screen;
    room.Window = window;
    room.Menu = QRect(window.topLeft() + QPoint(0, frame.top()), QSize(window.width(), 24));
    // The window's layout: its title bar, groups of controls on the left and above the field,
    // and a strip of 25 over its bottom; the field fills the rest.
    const QPoint client = room.Menu.bottomLeft() + QPoint(0, 1);
    room.Controls = {QRect(window.topLeft(), QSize(window.width(), frame.top())),
                     QRect(client, QSize(153, 225)),
                     QRect(client + QPoint(158, 0), QSize(174, 137)),
                     QRect(client + QPoint(336, 0), QSize(153, 137)),
                     QRect(client + QPoint(0, 227), QSize(153, 96)),
                     QRect(client + QPoint(0, 327), QSize(153, 45)),
                     QRect(window.left(), window.bottom() - 24, window.width(), 25)};
    room.Field = QRect(client + QPoint(158, 143), window.bottomRight() - QPoint(0, 25));
    // Young's slits in the middle of the field, the screen line below them.
    const QPoint middle = room.Field.center();
    room.Sources = {middle + QPoint(-15, -100), middle + QPoint(15, -100)};
    room.Segments = {QLine(middle.x() - 167, middle.y() + 100, middle.x() + 166, middle.y() + 100)};
    room.Experiment = QRect(QPoint(middle.x() - 167, middle.y() - 100),
                            QPoint(middle.x() + 166, middle.y() + 100));
    const std::pair<QSize, QSize> tools[] = {{GraphWanted, TScreenGraph::Smallest},
                                             {NoteSize, NoteSize},
                                             {ExplorerWanted, TPointExplorer::Smallest}};
    for (const auto& [wanted, smallest] : tools) {
        const QRect place = ToolWindowSpot(room, wanted + framing, smallest + framing);
        QString where = QStringLiteral("%1,%2 %3×%4")
                            .arg(place.x())
                            .arg(place.y())
                            .arg(place.width())
                            .arg(place.height());
        for (const QRect& taken : room.Taken) {
            where += QStringLiteral(", beside %1,%2 %3×%4")
                         .arg(taken.x())
                         .arg(taken.y())
                         .arg(taken.width())
                         .arg(taken.height());
        }
        QVERIFY2(screen.contains(place), qPrintable(where));
        QVERIFY2(place.width() >= smallest.width() + framing.width() &&
                     place.height() >= smallest.height() + framing.height(),
                 qPrintable(where));
        QVERIFY2(!place.intersects(room.Menu), qPrintable(where));
        for (const QRect& control : room.Controls) {
            QVERIFY2(!controlsFree || !control.intersects(place), qPrintable(where));
        }
        for (const QPoint source : room.Sources) {
            QVERIFY2(!sourcesFree || !HidesSource(place, source), qPrintable(where));
        }
        QVERIFY2(!lineFree || !HidesLine(place, room.Segments[0]), qPrintable(where));
        for (const QRect& taken : room.Taken) {
            QVERIFY2(!apart || !taken.intersects(place), qPrintable(where));
        }
        // Where it must hide something, nothing else hides less.
        const auto hidden = Hidden(room, place);
        QVERIFY2(hidden <= LeastHidden(room, place.size()),
                 qPrintable(where + QStringLiteral(" hides %1 sources and %2 more")
                                        .arg(std::get<1>(hidden))
                                        .arg(std::get<2>(hidden))));
        room.Taken.push_back(place);
    }
}

void LessonWindowTest::openedInTheWindowTheyKeepOffItsControls() {
    form_->showMaximized();
    QTRY_VERIFY(form_->State().FieldWidth > 600);
    OpenExperiment("14-young.volnaris");  // opens "Опыт"; its screen line opens "Экран"
    Control<QAction>(*form_, "NExplorer")->trigger();
    QWidget* field = Control<QWidget>(*form_, "PaintBox");
    const QPoint fieldOrigin = field->mapToGlobal(QPoint(0, 0));
    std::vector<QRect> controls{
        form_->menuBar()->geometry().translated(form_->mapToGlobal(QPoint(0, 0)))};
    for (const char* name :
         {"GroupAdd", "GroupList", "GroupLevel", "GroupDamp", "GroupTime", "CoolBar1"}) {
        const QWidget* control = Control<QWidget>(*form_, name);
        controls.emplace_back(control->mapToGlobal(QPoint(0, 0)), control->size());
    }
    const TSimulationState& s = form_->State();
    const TSegment line = *form_->ScreenLineTool().Segment();
    const QLine lineOnScreen(fieldOrigin + QPoint(line.X1, line.Y1),
                             fieldOrigin + QPoint(line.X2, line.Y2));
    std::vector<QRect> opened;
    for (QWidget* tool : {static_cast<QWidget*>(form_->ScreenGraph()),
                          static_cast<QWidget*>(form_->ExperimentNote()),
                          static_cast<QWidget*>(form_->Explorer())}) {
        QVERIFY(tool != nullptr && tool->isVisible());
        const QRect place = tool->frameGeometry();
        const QString where = QStringLiteral("%1 at %2,%3 %4×%5")
                                  .arg(tool->objectName())
                                  .arg(place.x())
                                  .arg(place.y())
                                  .arg(place.width())
                                  .arg(place.height());
        for (const QRect& control : controls) {
            QVERIFY2(!place.intersects(control), qPrintable(where + QStringLiteral(" %1,%2 %3x%4")
                                                                        .arg(control.x())
                                                                        .arg(control.y())
                                                                        .arg(control.width())
                                                                        .arg(control.height())));
        }
        for (int k = 1; k <= s.SourceCount; ++k) {
            QVERIFY2(!HidesSource(place, fieldOrigin + QPoint(s.Sources[k].X, s.Sources[k].Y)),
                     qPrintable(where));
        }
        for (const QRect& other : opened) {
            QVERIFY2(!place.intersects(other), qPrintable(where));
        }
        opened.push_back(place);
    }
    // The explorer, opened last, is too large to keep off the screen line as well.
    QVERIFY(!HidesLine(form_->ScreenGraph()->frameGeometry(), lineOnScreen));
    QVERIFY(!HidesLine(form_->ExperimentNote()->frameGeometry(), lineOnScreen));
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
