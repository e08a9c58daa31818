// "Время": the frame shown and its time, the selected source's period, frequency and speed,
// and the stopwatch over animation and frame steps.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "FormFixture.h"
#include "PhaseClock.h"
#include "SceneWriter.h"
#include "SourceTable.h"
#include "views/TimeWindow.h"

using namespace volnaris;
using namespace volnaris::testing;

// Time is moved by menu steps and by frames sent by hand, and the texts of the time window are
// compared whole, so rounding, decimal commas and word endings are tested with the numbers.
class TimeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void framesAreCountedInRussian_data();
    void framesAreCountedInRussian();
    void frameAndTimeAtTheAnimationsPace_data();
    void frameAndTimeAtTheAnimationsPace();
    void selectedSourcesPeriodFrequencyAndSpeed();
    void frontOfASourceSwitchedOn();
    void stopwatchCountsAnimationAndSteps();
    void stopwatchKeyWorksWhereverTheFocusIs();
    void stopwatchCountsARealAnimation();
    void aRestartForAScaleKeepsItOpen();

private:
    // Sends one animation frame directly, without the timer, so a test knows exactly how many have
    // passed.
    void Tick() { form_->DrawTimer(TFrameKind::Advance); }
    QAction* Item(const char* name) const { return Control<QAction>(*form_, name); }
    TTimeWindow* Open() {
        Item("NTimeWindow")->trigger();
        return form_->TimeWindow();
    }
    // Rows count from 0 and source slots from 1, so row 0 selects source 1.
    void ClickLine(int row) {
        auto* list = Control<QListWidget>(*form_, "ListBox");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void TimeWindowTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void TimeWindowTest::cleanup() {
    form_.reset();
}

void TimeWindowTest::framesAreCountedInRussian_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64{0} << "0 кадров";
    QTest::newRow("1") << qint64{1} << "1 кадр";
    QTest::newRow("3") << qint64{3} << "3 кадра";
    // 11 to 14 take "кадров" whatever their last digit, so the last two digits decide first: 11
    // and 111 differ from 1 and 21.
    QTest::newRow("11") << qint64{11} << "11 кадров";
    QTest::newRow("12") << qint64{12} << "12 кадров";
    QTest::newRow("21") << qint64{21} << "21 кадр";
    QTest::newRow("24") << qint64{24} << "24 кадра";
    QTest::newRow("111") << qint64{111} << "111 кадров";
    // The sign stays in the text but does not affect the ending, which is that of 2.
    QTest::newRow("-2") << qint64{-2} << "-2 кадра";
}

void TimeWindowTest::framesAreCountedInRussian() {
    QFETCH(qint64, n);
    QFETCH(QString, text);
    QCOMPARE(FramesText(n), text);
}

void TimeWindowTest::frameAndTimeAtTheAnimationsPace_data() {
    QTest::addColumn<double>("refreshHz");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("pace");
    QTest::addColumn<QString>("seconds");
    // The pace is the refresh rate divided by the speed item's divisor, and the seconds are 60
    // frames over that pace: 60 / 15 = 4,00 and 60 / 7,5 = 8,00.
    QTest::newRow("60 Hz, full speed") << 60.0 << "NSpeed1"
                                       << "60,0"
                                       << "1,00";
    QTest::newRow("60 Hz, a quarter") << 60.0 << "NSpeed4"
                                      << "15,0"
                                      << "4,00";
    QTest::newRow("75 Hz, a tenth") << 75.0 << "NSpeed10"
                                    << "7,5"
                                    << "8,00";
}

void TimeWindowTest::frameAndTimeAtTheAnimationsPace() {
    QFETCH(double, refreshHz);
    QFETCH(QString, speed);
    QFETCH(QString, pace);
    QFETCH(QString, seconds);
    // The form is already on screen, so it has to read the refresh rate after this and not keep
    // the one it was shown with.
    world_.refreshHz = refreshHz;
    Item(qPrintable(speed))->trigger();
    AddSource(*form_, 100, 100, 12);
    TTimeWindow* time = Open();
    QVERIFY(time != nullptr && time->isVisible());
    QCOMPARE(time->windowTitle(), QStringLiteral("Время"));
    QCOMPARE(time->windowType(), Qt::Tool);
    QCOMPARE(time->FrameText(), QStringLiteral("Кадр 0, время 0,00 с при %1 кадр/с").arg(pace));
    // Steps and animation frames are the same frames.
    for (int i = 0; i < 3; ++i) {
        Item("NFrameForward")->trigger();
    }
    Item("NFrameBack")->trigger();
    // Cuts the text at its first comma, which ends the frame number; three steps forward and one
    // back leave 2.
    QCOMPARE(time->FrameText().section(QLatin1Char(','), 0, 0), QStringLiteral("Кадр 2"));
    // 2 + 58 = 60, the frame count for which the seconds in the rows are worked out.
    for (int i = 0; i < 58; ++i) {
        Tick();
    }
    QCOMPARE(FrameNumber(form_->State().Phase), 60);
    QCOMPARE(time->FrameText(),
             QStringLiteral("Кадр 60, время %1 с при %2 кадр/с").arg(seconds, pace));
}

void TimeWindowTest::selectedSourcesPeriodFrequencyAndSpeed() {
    AddSource(*form_, 100, 100, 12);
    // A period is 2λ frames, here 40. At 60 frames a second that is 40 / 60 = 0,67 s, and 1 / 40 =
    // 0,0250 a frame makes 1,5 Hz. The speed is 20 / 40 = 0,5 pixels a frame.
    AddSource(*form_, 140, 100, 20);
    TTimeWindow* time = Open();
    // The last source added is selected.
    QCOMPARE(time->WaveText(), QStringLiteral("Источник 2: λ = 20 пикс.\n"
                                              "Период T = 40 кадров (0,67 с)\n"
                                              "Частота ν = 1/T = 0,0250 колебания за кадр "
                                              "(1,500 Гц)\n"
                                              "Скорость v = λ/T = 0,50 пикс./кадр (30,0 пикс./с)"));
    // The window is already open and must follow the selection. Period and frequency change with
    // λ, 24 frames for 12 pixels, while the speed stays the same.
    ClickLine(0);
    QCOMPARE(form_->State().SelIndex, 1);
    QCOMPARE(time->WaveText(), QStringLiteral("Источник 1: λ = 12 пикс.\n"
                                              "Период T = 24 кадра (0,40 с)\n"
                                              "Частота ν = 1/T = 0,0417 колебания за кадр "
                                              "(2,500 Гц)\n"
                                              "Скорость v = λ/T = 0,50 пикс./кадр (30,0 пикс./с)"));
    Control<QPushButton>(*form_, "ButtonDel")->click();
    Control<QPushButton>(*form_, "ButtonDel")->click();
    QCOMPARE(form_->State().SourceCount, 0);
    QVERIFY(time->WaveText().startsWith(QStringLiteral("Источник не выбран")));
}

void TimeWindowTest::frontOfASourceSwitchedOn() {
    TScene scene;
    TSource s = MakeSource(60, 60, 10, 10, 0);
    s.Start = 4;
    scene.Sources = {s};
    scene.FieldWidth = 120;
    scene.FieldHeight = 120;
    // The scene goes through its text form, so the start frame must survive both writing and
    // reading.
    QVERIFY(form_->OpenSceneText(SceneText(scene)));
    QCOMPARE(FrameNumber(form_->State().Phase), 0);
    TTimeWindow* time = Open();
    // At frame 0 the source is not yet on, and the distance is held at 0,0 instead of going
    // negative.
    QVERIFY2(time->WaveText().endsWith(QStringLiteral("\nФронт волны в 0,0 пикс. от источника")),
             qPrintable(time->WaveText()));
    // At frame 25 the source has been on for 25 − 4 = 21 frames, so the front is 21 / 2 = 10,5
    // pixels out.
    for (int i = 0; i < 25; ++i) {
        Item("NFrameForward")->trigger();
    }
    // Half a pixel a frame from frame 4 on.
    QVERIFY2(time->WaveText().endsWith(QStringLiteral("\nФронт волны в 10,5 пикс. от источника")),
             qPrintable(time->WaveText()));
}

void TimeWindowTest::stopwatchCountsAnimationAndSteps() {
    AddSource(*form_, 100, 100, 12);
    // There is no time window until something opens it, so callers must expect null here.
    QVERIFY(form_->TimeWindow() == nullptr);
    QAction* stopwatch = Item("NStopwatch");
    stopwatch->trigger();
    // Starting it shows it.
    TTimeWindow* time = form_->TimeWindow();
    QVERIFY(time != nullptr && time->isVisible());
    QVERIFY(stopwatch->isChecked());
    auto* button = time->findChild<QPushButton*>("ButtonStopwatch");
    // The button names what a press will do next: "Стоп" while running, "Пуск" when stopped.
    QCOMPARE(button->text(), QStringLiteral("Стоп"));
    QCOMPARE(time->StopwatchText(), QStringLiteral("Секундомер: 0 кадров, 0,00 с"));
    for (int i = 0; i < 10; ++i) {
        Tick();
    }
    for (int i = 0; i < 5; ++i) {
        Item("NFrameForward")->trigger();
    }
    Item("NFrameBack")->trigger();
    Item("NFrameBack")->trigger();
    // Steps back are taken off: 10 + 5 − 2 = 13 frames, and 13 / 60 gives 0,22 s.
    QCOMPARE(time->StopwatchText(), QStringLiteral("Секундомер: 13 кадров, 0,22 с"));
    // Button and menu item work the same stopwatch, so a press on one must show on the other.
    button->click();
    QVERIFY(!stopwatch->isChecked());
    QCOMPARE(button->text(), QStringLiteral("Пуск"));
    // Stopped, it keeps what it counted.
    Tick();
    Item("NFrameForward")->trigger();
    // Two more frames have passed on the field, but a stopped watch does not count them.
    QCOMPARE(form_->Stopwatch().Frames(), 13);
    QCOMPARE(time->StopwatchText(), QStringLiteral("Секундомер: 13 кадров, 0,22 с"));
    // A new start counts from nought.
    button->click();
    QVERIFY(stopwatch->isChecked());
    QCOMPARE(time->StopwatchText(), QStringLiteral("Секундомер: 0 кадров, 0,00 с"));
    Tick();
    QCOMPARE(time->StopwatchText(), QStringLiteral("Секундомер: 1 кадр, 0,02 с"));
}

void TimeWindowTest::stopwatchKeyWorksWhereverTheFocusIs() {
    AddSource(*form_, 100, 100, 12);
    // Unlike the other tests here, this one needs real keyboard focus, so the window must be
    // active first.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* edit = Control<QWidget>(*form_, "EditLen");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(form_->Stopwatch().Running());
    Item("NFrameForward")->trigger();
    Item("NFrameForward")->trigger();
    // The window it opened took no focus from the field the teacher types in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    // The second key went to whatever widget had the focus then. Had the time window taken the
    // focus without knowing the key, the watch would still be running.
    QVERIFY(!form_->Stopwatch().Running());
    QCOMPARE(form_->Stopwatch().Frames(), 2);
}

void TimeWindowTest::stopwatchCountsARealAnimation() {
    AddSource(*form_, 100, 100, 12);
    const std::int64_t before = FrameNumber(form_->State().Phase);
    // Started before the animation and stopped after it, so that no frame falls outside the count.
    Item("NStopwatch")->trigger();
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    // The real timer may pass more than five frames before the wait ends, so the expected count is
    // taken from the phase and not fixed.
    QTRY_VERIFY(FrameNumber(form_->State().Phase) >= before + 5);
    Control<QAbstractButton>(*form_, "CheckAnim")->click();
    // Read after the animation is switched off, so no frame can come between this and stopping the
    // watch.
    const std::int64_t shown = FrameNumber(form_->State().Phase) - before;
    Item("NStopwatch")->trigger();
    QCOMPARE(form_->Stopwatch().Frames(), shown);
    QCOMPARE(form_->Stopwatch().Seconds(), static_cast<double>(shown) / 60);
}

void TimeWindowTest::aRestartForAScaleKeepsItOpen() {
    AddSource(*form_, 100, 100, 12);
    Open();
    // The answer to the restart question must be set before the scale is chosen, because the form
    // asks at once.
    world_.restartAnswer = true;
    Item("NScale150")->trigger();
    QCOMPARE(world_.restartedWindow.size(), std::size_t{1});
    auto restarted = ShowForm(world_);
    // Nothing really restarts: the fake world recorded what the old form handed over, and a second
    // form is resumed from it.
    restarted->Resume(world_.restartedWith[0], world_.restartedWindow[0]);
    // The old form is destroyed here, so the checks below can see only the new one.
    form_ = std::move(restarted);
    QTRY_VERIFY(form_->TimeWindow() != nullptr && form_->TimeWindow()->isVisible());
    // The source came across as well as the open window, and it is the selected one again.
    QVERIFY(form_->TimeWindow()->WaveText().startsWith(QStringLiteral("Источник 1: λ = 12 пикс.")));
}

QTEST_MAIN(TimeWindowTest)
#include "TimeWindowTest.moc"
