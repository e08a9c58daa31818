// The steady amplitude map in the window: the "Картина" submenu, what is painted and saved, and
// the same picture from volnaris-render.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <set>
#include <vector>

#include "AmplitudeMap.h"
#include "FieldRenderer.h"
#include "FormFixture.h"
#include "PointProbe.h"
#include "RenderRun.h"
#include "explorer/PointExplorer.h"
#include "explorer/TimeChart.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

// The map the model draws for the form's sources, damping and field.
GrayImage MapOf(const TSimulationState& state) {
    // The image has the largest field's size whatever the form shows, so callers compare only the
    // part inside the state's width and height.
    GrayImage map(MaxFieldWidth, MaxFieldHeight);
    RenderAmplitudeMap(state, map);
    return map;
}

// Compares a grab of the window with the picture at every third pixel both ways and stops at the
// first difference. The lowest 25 rows of the field are left out.
bool ShowsOnScreen(const TMainForm& form, const GrayImage& picture) {
    const QImage shown = form.centralWidget()->grab().toImage();
    const TSimulationState& s = form.State();
    for (int y = 0; y < s.FieldHeight - 25; y += 3) {
        for (int x = 0; x < s.FieldWidth; x += 3) {
            const QPoint marker = form.findChild<QWidget*>("Shape")->geometry().center();
            // The `Shape` widget lies over the field and hides what is painted there, so pixels
            // near its centre are passed over.
            if ((FieldOrigin + QPoint(x, y) - marker).manhattanLength() < 8) {
                continue;
            }
            const int v = picture.pixel(x, y);
            if (shown.pixel(FieldOrigin + QPoint(x, y)) != qRgb(v, v, v)) {
                return false;
            }
        }
    }
    return true;
}

// Compares all pixels of the field, not a sample. It goes row by row because the rows in both
// buffers may be longer than the field is wide.
bool SameField(const TSimulationState& state, GrayView view, const GrayImage& expected) {
    for (int y = 0; y < state.FieldHeight; ++y) {
        if (std::memcmp(view.pixels + y * view.stride, expected.row(y), state.FieldWidth) != 0) {
            return false;
        }
    }
    return true;
}

// Renders into a copy, so the form's own frame and grid stay as they are. The tests use it as the
// reference for what the present sources and phase should give.
std::unique_ptr<TSimulationState> Rendered(const TSimulationState& state) {
    auto copy = std::make_unique<TSimulationState>(state);
    RenderField(*copy);
    return copy;
}

}  // namespace

// Drives a real form set up from a `FakeWorld`. Qt Test runs `init` before and `cleanup` after
// each test, so no sources, view or phase carry over from one to the next. `world_` is declared
// before `form_` and therefore outlives it.
class AmplitudeViewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuHasTheTwoPicturesAndTheNewItems();
    void amplitudeViewShowsTheSteadyMapAndKeepsTheFrameExact();
    void mapFollowsSourcesDampingAndSizeButNotTime();
    void savedPictureIsTheShownOneAndTheRenderersToo();
    void animatingTheMapRendersOnlyWhatTheProbeReads();

private:
    // Advances the animation by one frame without waiting; tests that use it stop the form's timer
    // first.
    void Tick() { form_->DrawTimer(TFrameKind::Advance); }

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void AmplitudeViewTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

// The form goes here, before the next `init` assigns a new world in place of the one it was shown
// with.
void AmplitudeViewTest::cleanup() {
    form_.reset();
}

// Checks the menu as it is before anything is chosen: the instantaneous picture is on, and the
// texts, check marks and shortcut are the expected ones.
void AmplitudeViewTest::menuHasTheTwoPicturesAndTheNewItems() {
    auto* view = Control<QMenu>(*form_, "N8");
    QVERIFY(view != nullptr);
    QCOMPARE(view->title(), QStringLiteral("&Картина"));
    QVERIFY(Control<QMenu>(*form_, "N2")->actions().contains(view->menuAction()));
    auto* displacement = Control<QAction>(*form_, "NViewDisplacement");
    auto* amplitude = Control<QAction>(*form_, "NViewAmplitude");
    QCOMPARE(displacement->text(), QStringLiteral("&Мгновенное смещение"));
    QCOMPARE(amplitude->text(), QStringLiteral("&Амплитуда колебаний"));
    QVERIFY(displacement->isChecked());
    QVERIFY(!amplitude->isChecked());
    // One common group makes the two views exclude each other; being in another group than `NNo`
    // keeps a choice of view from unchecking the items there.
    QCOMPARE(displacement->actionGroup(), amplitude->actionGroup());
    QVERIFY(displacement->actionGroup() != Control<QAction>(*form_, "NNo")->actionGroup());
    QCOMPARE(form_->View(), TFieldView::Displacement);

    auto* sources = Control<QAction>(*form_, "NShowSources");
    QCOMPARE(sources->text(), QStringLiteral("Показывать &источники"));
    QVERIFY(sources->isCheckable());
    QVERIFY(!sources->isChecked());
    auto* explorer = Control<QAction>(*form_, "NExplorer");
    QCOMPARE(explorer->text(), QStringLiteral("Исследование &точки…"));
    QCOMPARE(explorer->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
}

// Follows the picture through a change of view, a step in time and the change back, comparing the
// screen with the model's map or frame each time.
void AmplitudeViewTest::amplitudeViewShowsTheSteadyMapAndKeepsTheFrameExact() {
    AddSource(*form_, 100, 100);
    AddSource(*form_, 140, 100);
    Control<QAction>(*form_, "NViewAmplitude")->trigger();
    QCOMPARE(form_->View(), TFieldView::Amplitude);
    QVERIFY(!Control<QAction>(*form_, "NViewDisplacement")->isChecked());
    const TSimulationState& s = form_->State();
    const GrayImage map = MapOf(s);
    QVERIFY(ShowsOnScreen(*form_, map));
    // Black hyperbolas: the bisector white, half a wave off it black.
    const QImage shown = form_->centralWidget()->grab().toImage();
    // The point (120, 30) is equally far from both sources, so the waves add up. From (123, 100)
    // the paths are 23 and 17, and the difference of 6 is the half wave at which they cancel.
    QCOMPARE(shown.pixel(FieldOrigin + QPoint(120, 30)), qRgb(255, 255, 255));
    QCOMPARE(shown.pixel(FieldOrigin + QPoint(123, 100)), qRgb(0, 0, 0));

    // The frame under it is still rendered exactly, for the probe bars.
    Control<QPushButton>(*form_, "BtnInc")->click();
    // Compares the whole 2048 × 1024 buffer, not just the visible field, with a fresh rendering of
    // the same state.
    QCOMPARE(std::memcmp(s.FieldImage.data(), Rendered(s)->FieldImage.data(), 2048 * 1024), 0);
    QVERIFY(ShowsOnScreen(*form_, map));

    // The window must now show the frame after the step, not the one from before the map was
    // chosen.
    Control<QAction>(*form_, "NViewDisplacement")->trigger();
    QVERIFY(ShowsOnScreen(*form_, s.FieldImage));
}

// Changes one thing at a time and compares the shown field with a newly computed map after each:
// phase first, then damping, then size.
void AmplitudeViewTest::mapFollowsSourcesDampingAndSizeButNotTime() {
    AddSource(*form_, 100, 100);
    AddSource(*form_, 140, 100, 12, 10, 180);
    Control<QAction>(*form_, "NViewAmplitude")->trigger();
    const TSimulationState& s = form_->State();
    QVERIFY(SameField(s, form_->ShownField(), MapOf(s)));
    // The pixel (120, 30) at 2048 bytes a row, equally far from both sources.
    QCOMPARE(form_->ShownField().pixels[30 * 2048 + 120], 0);  // antiphase: a black bisector

    // Animation ticks move the probe bars, not the map.
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    // Stopped right after the start, so that only `Tick` advances the phase and the number of
    // frames is known.
    Control<QTimer>(*form_, "Draw")->stop();
    // The bars read the field under the mouse, so it has to rest on a point where the wave moves.
    QTest::mouseMove(form_->windowHandle(), FieldPointInWindow(*form_, QPoint(60, 60)));
    std::set<int> bars;
    for (int i = 0; i < 12; ++i) {
        Tick();
        bars.insert(Control<QProgressBar>(*form_, "ProgressAll")->value());
        QVERIFY(SameField(s, form_->ShownField(), MapOf(s)));
    }
    // Proves that time did pass: without changing bars the map would also stand still in an
    // animation that never ran.
    QVERIFY(bars.size() > 3);
    Control<QAbstractButton>(*form_, "CheckAnim")->click();

    Control<QSlider>(*form_, "TrackDelta")->setValue(12);
    QVERIFY(SameField(s, form_->ShownField(), MapOf(s)));
    form_->resize(700, 600);
    // The new size arrives through the event loop, so this waits for it. The field is 158 narrower
    // than the window: 542 here.
    QTRY_COMPARE(s.FieldWidth, 700 - 158);
    QCOMPARE(form_->ShownField().width, s.FieldWidth);
    QVERIFY(SameField(s, form_->ShownField(), MapOf(s)));
}

// Keeps the frame and the grid from before the animation and checks after each tick that they are
// untouched, while the bars and the chart still agree with a full rendering made on the side.
void AmplitudeViewTest::animatingTheMapRendersOnlyWhatTheProbeReads() {
    AddSource(*form_, 100, 100, 12);
    AddSource(*form_, 150, 120, 17, 6, 90);
    Control<QAction>(*form_, "NViewAmplitude")->trigger();
    Control<QAction>(*form_, "NExplorer")->trigger();
    const TSimulationState& s = form_->State();
    // Built from a pointer and a length, the array holds its own copy, which later rendering into
    // the state cannot change.
    const QByteArray frame(reinterpret_cast<const char*>(s.FieldImage.data()), 2048 * 1024);
    // Copies the grid cell by cell over the field, so that two moments can be compared with ==.
    const auto gridOf = [&s] {
        std::vector<int> cells;
        for (int y = 0; y < s.FieldHeight; ++y) {
            for (int x = 0; x < s.FieldWidth; ++x) {
                cells.push_back(s.AmpGrid(x, y));
            }
        }
        return cells;
    };
    const std::vector<int> grid = gridOf();
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    Control<QTimer>(*form_, "Draw")->stop();
    QTest::mouseMove(form_->windowHandle(), FieldPointInWindow(*form_, QPoint(70, 40)));
    // Makes sure the mouse move has reached the form before values at that point are compared.
    QCOMPARE(form_->CurrentProbePoint().X, 70);

    int framesThatWouldDiffer = 0;
    for (int i = 0; i < 8; ++i) {
        Tick();
        // No frame rendered: the frame and the grid are the ones before the animation.
        QVERIFY(std::memcmp(s.FieldImage.data(), frame.constData(), 2048 * 1024) == 0);
        QVERIFY(gridOf() == grid);
        const std::unique_ptr<TSimulationState> rendered = Rendered(s);
        // Counts the ticks at which rendering would have changed the frame.
        framesThatWouldDiffer +=
            std::memcmp(rendered->FieldImage.data(), frame.constData(), 2048 * 1024) != 0;
        // Yet the bars and the explorer read what a rendered frame gives.
        const TProbeValues values = ProbeValues(*rendered, form_->CurrentProbePoint());
        QCOMPARE(Control<QProgressBar>(*form_, "ProgressAll")->value(), values.All);
        QCOMPARE(Control<QProgressBar>(*form_, "ProgressSel")->value(), values.Sel);
        QCOMPARE(form_->Explorer()->Chart()->Values().back().All, values.All);
        QCOMPARE(form_->Explorer()->Chart()->Values().back().Sel, values.Sel);
        QVERIFY(SameField(s, form_->ShownField(), MapOf(s)));
    }
    // If no tick would have changed the frame, finding it unchanged above would prove nothing.
    QVERIFY(framesThatWouldDiffer > 0);

    // Stopped, the frame is the phase's again, as the other view shows it.
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    // The kept frame is out of date by now, so stopping has to render it anew before the other
    // view can show it.
    QCOMPARE(std::memcmp(s.FieldImage.data(), Rendered(s)->FieldImage.data(), 2048 * 1024), 0);
    Control<QAction>(*form_, "NViewDisplacement")->trigger();
    QVERIFY(ShowsOnScreen(*form_, s.FieldImage));
}

// Takes the picture two ways, saved from the window and written by the renderer, from the same
// three sources and damping. The window is one step on in time while the renderer gets no
// `--frame`: the map does not depend on it.
void AmplitudeViewTest::savedPictureIsTheShownOneAndTheRenderersToo() {
    QTemporaryDir dir;
    AddSource(*form_, 100, 100, 9, 10, 0);
    AddSource(*form_, 160, 80, 9, 7, 90);
    AddSource(*form_, 30, 200, 14, 4, 0);
    Control<QSlider>(*form_, "TrackDelta")->setValue(6);
    Control<QPushButton>(*form_, "BtnInc")->click();
    Control<QAction>(*form_, "NViewAmplitude")->trigger();
    const QString saved = dir.filePath(QStringLiteral("window.png"));
    // Queued before the action is triggered, as saving takes its file name from here.
    world_.dialogAnswers.push_back(saved);
    Control<QAction>(*form_, "NSave")->trigger();
    const QImage picture(saved, "PNG");
    // The size of the field, not of the window, and the one given to the renderer as `--size`
    // below.
    QCOMPARE(picture.size(), QSize(334, 256));
    const GrayImage map = MapOf(form_->State());
    for (int y = 0; y < 256; ++y) {
        // 334 bytes for 334 pixels: the saved picture has to load with one byte a pixel. Padding
        // at the end of a scan line is not compared.
        QCOMPARE(std::memcmp(picture.constScanLine(y), map.row(y), 334), 0);
    }

    const QString cli = dir.filePath(QStringLiteral("cli.png"));
    const RenderRun run = render({"--size", "334x256", "--damping", "6", "--source",
                                  "100,100,9,10,0", "--source", "160,80,9,7,90", "--source",
                                  "30,200,14,4,0", "--view", "amplitude", "-o", cli.toStdString()});
    QCOMPARE(run.status, 0);
    const QImage rendered(cli, "PNG");
    // Compares the decoded pictures, so the two files may differ in how they are compressed.
    QCOMPARE(rendered, picture);
}

QTEST_MAIN(AmplitudeViewTest)
#include "AmplitudeViewTest.moc"
