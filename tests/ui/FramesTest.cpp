// The frame loop: frame-rate readout, animation, frame steps, damping, resizing and painting.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "CountAmplitude.h"
#include "Damping.h"
#include "FieldRenderer.h"
#include "FormFixture.h"
#include "PhaseClock.h"
#include "platform/Edit.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

// The label is looked up by its object name at each call, so the text is what the form shows at
// that moment.
QString Fps(const TMainForm& form) {
    return Control<QLabel>(form, "LabelFPS")->text();
}

// The picture the model renders for the form's current table, phase and damping.
std::unique_ptr<TSimulationState> Rendered(const TSimulationState& state) {
    // Works on a copy, so the form's own state stays as it was. The picture is cleared first: a
    // later match must then come from RenderField and not from pixels that came along with the
    // copy.
    auto copy = std::make_unique<TSimulationState>(state);
    copy->FieldImage.fill(0);
    RenderField(*copy);
    return copy;
}

// Compares one byte per pixel over the field's current width and height, both taken from the first
// state, so the second must be at least as large. The image buffer is bigger than the field (334 x
// 256 at the start size), and what lies outside is ignored. The rows hidden under the bottom strip
// do count.
bool SameVisibleField(const TSimulationState& a, const TSimulationState& b) {
    for (int y = 0; y < a.FieldHeight; ++y) {
        if (std::memcmp(a.FieldImage.row(y), b.FieldImage.row(y), a.FieldWidth) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Most tests here replace time with a hand-set clock: they read the Draw timer's interval, move
// the world's clock on by it and call Tick() in place of the timeout. Pictures are judged by
// rendering the form's state a second time and comparing the pixels.
class FramesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each row of its data, so no
    // clock, source or phase carries over from one row to the next.
    void init();
    void cleanup();
    void paceFollowsTheScreen_data();
    void paceFollowsTheScreen();
    void timerFollowsTheScreensRefresh();
    void slowMotionMakesAFrameEveryNthRefresh_data();
    void slowMotionMakesAFrameEveryNthRefresh();
    void slowMotionDrawsTheFramesOfFullSpeed();
    void stillFrameShowsZeroRateOnlyWithSources();
    void animationRunsOnTheTimerAndHidesTheMarker();
    void stepButtonsMoveOneFrame();
    void dampingSlider();
    void dampingSliderDuringAnimationWaitsForTheNextTick();
    void resizeFollowsTheClientAreaUpToTheLargestField();
    void paintShowsTheGrayLevelsAsTheyAre();

private:
    // Calls the frame handler directly. A test that does not run the event loop gets no real
    // timeouts, so its frames are exactly the ones it asks for.
    void Tick() { form_->DrawTimer(TFrameKind::Advance); }

    // The form goes on reading the world after ShowForm: a refresh rate changed later is picked up
    // by the next tick. The world must therefore outlive the form. Members are destroyed in
    // reverse order, so it stands first, and cleanup() drops the form before init() replaces the
    // world.
    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void FramesTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void FramesTest::cleanup() {
    form_.reset();
}

// The expected rate is the refresh rate divided by the number of refreshes a frame takes up,
// rounded up. At 60 Hz a refresh lasts 16.7 ms: 25 ms of rendering needs two of them, which gives
// 30 frames, and 40 ms needs three, which gives 20.
void FramesTest::paceFollowsTheScreen_data() {
    QTest::addColumn<double>("refreshHz");
    QTest::addColumn<int>("renderMs");
    QTest::addColumn<int>("framesPerSecond");
    QTest::newRow("60 Hz, rendering keeps up") << 60.0 << 2 << 60;
    QTest::newRow("60 Hz, a frame takes 25 ms: every other refresh") << 60.0 << 25 << 30;
    QTest::newRow("60 Hz, a frame takes 40 ms: every third refresh") << 60.0 << 40 << 20;
    QTest::newRow("144 Hz") << 144.0 << 1 << 144;
    QTest::newRow("50 Hz") << 50.0 << 5 << 50;
}

void FramesTest::paceFollowsTheScreen() {
    QFETCH(double, refreshHz);
    QFETCH(int, renderMs);
    QFETCH(int, framesPerSecond);
    world_.refreshHz = refreshHz;
    AddSource(*form_, 100, 100, 12, 10, 0);
    world_.SetClockMs(1000);
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    auto* draw = Control<QTimer>(*form_, "Draw");
    // Each tick comes when the timer is due; its frame takes renderMs of the clock.
    int frames = 0;
    // Two seconds are played. The first lets the pace and the averaged readout settle, and frames
    // are counted in the second. The render time also keeps the clock moving when the interval is
    // 0, as it is before the first frame.
    while (world_.ClockMs() < 3000) {
        QVERIFY(draw->isActive());
        world_.SetClockMs(world_.ClockMs() + draw->interval() + renderMs);
        Tick();
        frames += world_.ClockMs() > 2000 ? 1 : 0;
    }
    // One frame of slack, since a frame may fall on either side of the counted second's ends.
    QVERIFY2(std::abs(frames - framesPerSecond) <= 1, qPrintable(QString::number(frames)));
    // The label reads the frames drawn per second.
    const QString label = Fps(*form_);
    QVERIFY2(label.startsWith(QStringLiteral("Fps = ")), qPrintable(label));
    // Six characters are skipped, the length of "Fps = ". The slack grows with the rate because
    // the clock has whole milliseconds: a 144 Hz frame of 6.94 ms can be timed as 7 ms, which
    // reads as 143.
    const double shown = label.mid(6).toDouble();
    QVERIFY2(std::abs(shown - framesPerSecond) <= 0.05 * framesPerSecond + 1, qPrintable(label));
}

void FramesTest::timerFollowsTheScreensRefresh() {
    world_.refreshHz = 50;
    AddSource(*form_, 100, 100, 12, 10, 0);
    world_.SetClockMs(1000);
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    auto* draw = Control<QTimer>(*form_, "Draw");
    QCOMPARE(draw->interval(), 0);  // the first frame at once
    Tick();
    QCOMPARE(draw->interval(), 20);
    world_.SetClockMs(1020);
    Tick();
    QCOMPARE(draw->interval(), 20);
    // The window went to a screen of 144 Hz.
    world_.refreshHz = 144;
    world_.SetClockMs(1040);
    Tick();
    // The new rate took effect within one tick, with animation left running and no other notice to
    // the form.
    QCOMPARE(draw->interval(), 7);
    // Animation off: no more ticks.
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    QVERIFY(!draw->isActive());
}

// At 1/N of the speed a frame spans N refreshes: the wait is N x 1000 / 60 ms and the rate 60 / N.
// For N = 4 that is 66.7 ms, written as 67, and 15 frames a second.
void FramesTest::slowMotionMakesAFrameEveryNthRefresh_data() {
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("waitMs");  // from one frame's start to the next at 60 Hz
    QTest::addColumn<int>("framesPerSecond");
    QTest::newRow("1") << "NSpeed1" << 17 << 60;
    QTest::newRow("1/2") << "NSpeed2" << 33 << 30;
    QTest::newRow("1/4") << "NSpeed4" << 67 << 15;
    QTest::newRow("1/10") << "NSpeed10" << 167 << 6;
}

void FramesTest::slowMotionMakesAFrameEveryNthRefresh() {
    QFETCH(QString, speed);
    QFETCH(int, waitMs);
    QFETCH(int, framesPerSecond);
    AddSource(*form_, 100, 100, 12, 10, 0);
    Control<QAction>(*form_, qPrintable(speed))->trigger();
    QVERIFY(Control<QAction>(*form_, qPrintable(speed))->isChecked());
    world_.SetClockMs(1000);
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    auto* draw = Control<QTimer>(*form_, "Draw");
    int frames = 0;
    while (world_.ClockMs() < 3000) {
        QVERIFY(draw->isActive());
        // Rendering takes no time on this clock, so the whole wait is left after a tick and the
        // interval can be compared with waitMs directly.
        world_.SetClockMs(world_.ClockMs() + draw->interval());
        Tick();
        // A frame's wait counts from its start: the refreshes already gone by are not waited.
        if (world_.ClockMs() > 1000) {
            QVERIFY2(std::abs(draw->interval() - waitMs) <= 1,
                     qPrintable(QString::number(draw->interval())));
        }
        frames += world_.ClockMs() > 2000 ? 1 : 0;
    }
    QVERIFY2(std::abs(frames - framesPerSecond) <= 1, qPrintable(QString::number(frames)));
    const QString label = Fps(*form_);
    // The readout counts frames drawn and not refreshes: a quarter of the speed must read about
    // 15, not 60.
    QVERIFY2(std::abs(label.mid(6).toDouble() - framesPerSecond) <= 0.05 * framesPerSecond + 1,
             qPrintable(label));
}

// Slow motion stretches the wait between frames and leaves the phase step alone. Frame i must
// therefore have the same phase and the same pixels at both speeds, though it comes later on the
// clock.
void FramesTest::slowMotionDrawsTheFramesOfFullSpeed() {
    // Frames at full speed first, then the same animation at a quarter of it, from the start.
    struct TFrame {
        long double phase;
        QImage picture;
    };
    const auto run = [this](const char* speed, int frames) {
        // The old form goes first because it still uses the world that is replaced on the next
        // line. Starting both runs from a new form gives them the same first phase.
        form_.reset();
        world_ = FakeWorld();
        form_ = ShowForm(world_);
        AddSource(*form_, 90, 100, 12, 10, 0);
        AddSource(*form_, 150, 120, 9, 7, 90);
        Control<QAction>(*form_, speed)->trigger();
        world_.SetClockMs(1000);
        Control<QAbstractButton>(*form_, "CheckAnim")->click();
        auto* draw = Control<QTimer>(*form_, "Draw");
        std::vector<TFrame> drawn;
        while (static_cast<int>(drawn.size()) < frames) {
            world_.SetClockMs(world_.ClockMs() + draw->interval());
            Tick();
            const GrayView shown = form_->ShownField();
            // This QImage constructor only wraps the form's pixels. The copy() detaches the
            // picture, without which later frames could change the ones already stored.
            drawn.push_back({form_->State().Phase,
                             QImage(shown.pixels, shown.width, shown.height,
                                    static_cast<qsizetype>(shown.stride), QImage::Format_Grayscale8)
                                 .copy()});
        }
        return drawn;
    };
    const std::vector<TFrame> full = run("NSpeed1", 12);
    const std::vector<TFrame> slow = run("NSpeed4", 12);
    // The twelfth frame came eleven times four refreshes of 60 Hz after the first.
    QVERIFY2(std::abs(world_.ClockMs() - (1000 + 11 * 4000 / 60)) <= 1,
             qPrintable(QString::number(world_.ClockMs())));
    for (std::size_t i = 0; i < full.size(); ++i) {
        QCOMPARE(slow[i].phase, full[i].phase);
        QVERIFY2(slow[i].picture == full[i].picture, qPrintable(QString::number(i)));
    }
    // Without this check, an animation that stood still would pass the loop above.
    QVERIFY(full[0].picture != full[1].picture);  // the frames do differ from one another
}

// A rate is taken at every second frame from the time since the last sample, then averaged with
// the previous sample's own rate, not with the text shown. That is why the last reading is (100 +
// 50) / 2 = 75 and not a mean with the displayed 25.
void FramesTest::stillFrameShowsZeroRateOnlyWithSources() {
    AddSource(*form_, 100, 100, 12, 10, 0);
    world_.SetClockMs(0);
    Tick();  // a sampled frame with no stamp before it
    QCOMPARE(Fps(*form_), QStringLiteral("Fps = 0.0"));
    world_.SetClockMs(20);
    Tick();
    world_.SetClockMs(40);
    Tick();  // two frames of 20 ms: 50 a second, averaged with the empty first sample
    QCOMPARE(Fps(*form_), QStringLiteral("Fps = 25"));
    Control<QPushButton>(*form_, "BtnInc")->click();
    QCOMPARE(Fps(*form_), QStringLiteral("Fps = 0.0"));

    // The still frame flipped the parity too: the next tick is a sampled frame, 20 ms after the
    // last one's start: 100 a second, averaged with 50.
    world_.SetClockMs(60);
    Tick();
    QCOMPARE(Fps(*form_), QStringLiteral("Fps = 75"));
    // Deleting the last source of a still picture draws a gray frame and leaves the label alone.
    Control<QPushButton>(*form_, "ButtonDel")->click();
    QCOMPARE(form_->State().SourceCount, 0);
    QCOMPARE(Fps(*form_), QStringLiteral("Fps = 75"));
}

// Here the real timer runs: QTRY_VERIFY keeps the event loop going until the phase has fallen far
// enough or its time limit is reached. Forward motion lowers the phase.
void FramesTest::animationRunsOnTheTimerAndHidesTheMarker() {
    AddSource(*form_, 100, 100, 12, 10, 0);
    auto* anim = Control<QAbstractButton>(*form_, "CheckAnim");
    QWidget* shape = Control<QWidget>(*form_, "Shape");
    QVERIFY(shape->isVisible());

    anim->click();
    QVERIFY(Control<QTimer>(*form_, "Draw")->isActive());
    QVERIFY(!shape->isVisible());
    QVERIFY(!Control<QWidget>(*form_, "BtnInc")->isEnabled());
    const long double before = form_->State().Phase;
    QTRY_VERIFY(form_->State().Phase <= before - 3 * Pi);  // a few real ticks
    // Each tick rendered the frame of its phase.
    anim->click();
    QVERIFY(!Control<QTimer>(*form_, "Draw")->isActive());
    QVERIFY(SameVisibleField(form_->State(), *Rendered(form_->State())));
    // Stopping leaves a still picture, so the readout falls back to zero.
    QCOMPARE(Fps(*form_), QStringLiteral("Fps = 0.0"));
    QVERIFY(shape->isVisible());
    QVERIFY(Control<QWidget>(*form_, "BtnInc")->isEnabled());
}

// A step forward takes Pi off the phase and a step back adds it. Two steps back after one forward
// end a frame before the start, so the start is no lower bound for stepping.
void FramesTest::stepButtonsMoveOneFrame() {
    AddSource(*form_, 60, 70, 9, 10, 30);
    auto* forward = Control<QPushButton>(*form_, "BtnInc");
    auto* back = Control<QPushButton>(*form_, "BtnDec");
    const long double start = form_->State().Phase;
    QCOMPARE(start, PhaseStart);

    forward->click();
    QCOMPARE(form_->State().Phase, PhaseStart - Pi);
    QVERIFY(SameVisibleField(form_->State(), *Rendered(form_->State())));

    back->click();
    back->click();
    // Written as the same chain of additions the form performs, so that long double rounding is
    // the same on both sides.
    QCOMPARE(form_->State().Phase, PhaseStart - Pi + Pi + Pi);
    QVERIFY(SameVisibleField(form_->State(), *Rendered(form_->State())));
}

void FramesTest::dampingSlider() {
    AddSource(*form_, 70, 150, 20, 10, 0);
    AddSource(*form_, 230, 150, 20, 10, 0);
    // A copy is needed here: the reference taken below follows the form's live state and changes
    // with the slider.
    const auto undamped = std::make_unique<TSimulationState>(form_->State());
    auto* slider = Control<QSlider>(*form_, "TrackDelta");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(slider->value(), 20);
    const TSimulationState& s = form_->State();
    QCOMPARE(s.Damping, DampingForPosition(20));
    // 13100 is the undamped maximum of these two sources of amplitude 10, or 655 for each unit of
    // amplitude.
    QVERIFY(s.MaxAmplitude < 13100);
    auto expected = std::make_unique<TSimulationState>(s);
    // The maximum is counted again from the copied sources and damping, which shows that the form
    // refreshed it along with the picture.
    CountAmplitude(*expected);
    QCOMPARE(s.MaxAmplitude, expected->MaxAmplitude);
    QVERIFY(!SameVisibleField(s, *undamped));
    QVERIFY(SameVisibleField(s, *Rendered(s)));

    QTest::keyClick(slider, Qt::Key_Home);
    QCOMPARE(s.Damping, 0.0);
    QCOMPARE(s.MaxAmplitude, 13100);
    QVERIFY(SameVisibleField(s, *undamped));
}

void FramesTest::dampingSliderDuringAnimationWaitsForTheNextTick() {
    AddSource(*form_, 70, 150, 20, 10, 0);
    auto* anim = Control<QAbstractButton>(*form_, "CheckAnim");
    anim->click();
    Control<QTimer>(*form_, "Draw")->stop();  // ticks are given by hand from here on
    const auto before = std::make_unique<TSimulationState>(form_->State());
    Control<QSlider>(*form_, "TrackDelta")->setValue(10);
    QCOMPARE(form_->State().Damping, DampingForPosition(10));
    // The new damping is in the state at once, while the picture stays as the last tick left it.
    QVERIFY(SameVisibleField(form_->State(), *before));
    Tick();
    QVERIFY(!SameVisibleField(form_->State(), *before));
    // The tick also moves the phase, so a changed picture alone proves little. This comparison
    // shows that the new damping was used.
    QVERIFY(SameVisibleField(form_->State(), *Rendered(form_->State())));
}

void FramesTest::resizeFollowsTheClientAreaUpToTheLargestField() {
    QWidget* client = form_->centralWidget();
    // The window's height includes the menu bar, so its height is added to get a client area of
    // exactly 2000 rows.
    form_->resize(3000, 2000 + form_->menuBar()->height());
    QTRY_COMPARE(client->size(), QSize(3000, 2000));
    // Less the 158 columns and 143 rows before the field, the client area would leave 2842 x 1857.
    // Both are held to the largest field, 2048 x 1024.
    QCOMPARE(form_->State().FieldWidth, 2048);
    QCOMPARE(form_->State().FieldHeight, 1024);
    QCOMPARE(Control<QWidget>(*form_, "PaintBox")->size(), QSize(2048, 1024));

    const QImage shown = client->grab().toImage();
    const QRgb background = client->palette().color(QPalette::Window).rgb();
    // The field's last pixel is still the plain gray 128, and the next column and the next row
    // already show the window's background.
    QCOMPARE(shown.pixel(158 + 2047, 143 + 1023), qRgb(128, 128, 128));
    QCOMPARE(shown.pixel(158 + 2048, 143 + 500), background);
    QCOMPARE(shown.pixel(1000, 143 + 1024), background);
}

void FramesTest::paintShowsTheGrayLevelsAsTheyAre() {
    AddSource(*form_, 120, 90, 14, 10, 0);
    AddSource(*form_, 200, 150, 25, 6, 90);
    const QImage shown = form_->centralWidget()->grab().toImage();
    const GrayImage& field = form_->State().FieldImage;
    int differentLevels = 0;
    std::uint8_t last = 0;
    for (int y = 0; y < 256 - 25; y += 7) {
        for (int x = 0; x < 334; x += 5) {
            // Leaves out 145 to 151 across and 125 to 131 down, a little more than the 5 x 5
            // marker. The sampling grid does meet this area, at (145, 126) and (150, 126).
            if (std::abs(x - 148) <= 3 && std::abs(y - 128) <= 3) {
                continue;  // not under the marker
            }
            const std::uint8_t v = field.pixel(x, y);
            QCOMPARE(shown.pixel(158 + x, 143 + y), qRgb(v, v, v));
            // Counts changes from one sample to the next, not distinct levels. An evenly gray
            // picture would give a single change, from the initial 0, so passing 100 shows that a
            // real pattern was compared.
            differentLevels += v != last;
            last = v;
        }
    }
    QVERIFY(differentLevels > 100);
    // The strip covers the last 25 rows of the field.
    const QRgb strip =
        Control<QWidget>(*form_, "CoolBar1")->palette().color(QPalette::Window).rgb();
    // Column 300 of the field lies to the right of the strip's controls, so its bare background is
    // seen. The rows tested are 236 and 254 of the field, within the strip's 231 to 255.
    QCOMPARE(shown.pixel(158 + 300, 143 + 256 - 25 + 5), strip);
    QCOMPARE(shown.pixel(158 + 300, 143 + 256 - 2), strip);
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(FramesTest)
#include "FramesTest.moc"
