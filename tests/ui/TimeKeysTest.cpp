// Time from the keyboard and the menu, and the whole screen.
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FormFixture.h"
#include "PhaseClock.h"

using namespace volnaris;
using namespace volnaris::testing;

// The same commands are reached through keys, menu items, buttons and the check box, and the tests
// ask that all of them lead to one state: the phase, the animation flag and the enabled items.
class TimeKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keysStepAndToggleWhereverTheFocusIs_data();
    void keysStepAndToggleWhereverTheFocusIs();
    void animateItemAndCheckBoxStayInStep();
    void fullScreenGivesTheLargestFieldAndLeavesAsItCame();

private:
    QAction* Item(const char* name) const { return Control<QAction>(*form_, name); }
    bool CheckBoxOn() const { return Control<QAbstractButton>(*form_, "CheckAnim")->isChecked(); }

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void TimeKeysTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
    form_->activateWindow();
    // Focus and shortcuts work only in an active window, and activation comes from the window
    // system later, so it is waited for.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TimeKeysTest::cleanup() {
    form_.reset();
}

void TimeKeysTest::keysStepAndToggleWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("focus");
    // Edits and lists have uses of their own for arrows and Space; each row asks that the form's
    // keys win over them.
    QTest::newRow("coordinate edit") << "EditX";
    QTest::newRow("wavelength edit") << "EditLen";
    QTest::newRow("source list") << "ListBox";
}

void TimeKeysTest::keysStepAndToggleWhereverTheFocusIs() {
    QFETCH(QString, focus);
    // Without a source the time commands are disabled, and two of them give the list a row to move
    // to.
    AddSource(*form_, 100, 100, 12, 10, 0);
    AddSource(*form_, 140, 100, 12, 10, 0);
    auto* widget = Control<QWidget>(*form_, qPrintable(focus));
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    auto* edit = qobject_cast<QLineEdit*>(widget);
    auto* list = qobject_cast<QListWidget*>(widget);
    if (edit != nullptr) {
        // With the cursor inside the text, an arrow key taken by the edit would move it and be
        // noticed.
        edit->setCursorPosition(1);
    }
    const QString text = edit != nullptr ? edit->text() : QString();
    const int row = list != nullptr ? list->currentRow() : -1;
    // A QCOMPARE that fails in here leaves only the lambda: the test is marked as failed but runs
    // on.
    const auto untouched = [&] {
        if (edit != nullptr) {
            QCOMPARE(edit->text(), text);
            QCOMPARE(edit->cursorPosition(), 1);
        }
        if (list != nullptr) {
            QCOMPARE(list->currentRow(), row);
        }
        QVERIFY(widget->hasFocus());
    };

    QTest::keyClick(widget, Qt::Key_Right, Qt::AltModifier);
    // One frame forward takes Pi off the phase, and one frame back adds it again.
    QCOMPARE(form_->State().Phase, PhaseStart - Pi);
    QTest::keyClick(widget, Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(widget, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(form_->State().Phase, PhaseStart - Pi);
    untouched();

    QTest::keyClick(widget, Qt::Key_Space, Qt::ControlModifier);
    // The flag, the check box and the timer must agree; the timer is what moves the picture.
    QVERIFY(form_->Window().Animating);
    QVERIFY(CheckBoxOn());
    QVERIFY(Control<QTimer>(*form_, "Draw")->isActive());
    // Running, the picture does not step by hand.
    QVERIFY(!Item("NFrameForward")->isEnabled());
    QVERIFY(!Item("NFrameBack")->isEnabled());
    QTest::keyClick(widget, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(!form_->Window().Animating);
    QVERIFY(!CheckBoxOn());
    QVERIFY(Item("NFrameForward")->isEnabled());
    untouched();
}

void TimeKeysTest::animateItemAndCheckBoxStayInStep() {
    QAction* animate = Item("NAnimate");
    auto* box = Control<QAbstractButton>(*form_, "CheckAnim");
    // No sources: nothing to run or to step.
    QVERIFY(!animate->isEnabled());
    QVERIFY(!Item("NFrameBack")->isEnabled());
    QVERIFY(!Item("NFrameForward")->isEnabled());

    AddSource(*form_, 100, 100, 12, 10, 0);
    QVERIFY(animate->isEnabled());
    QVERIFY(Item("NFrameBack")->isEnabled());
    // The box is clicked and then the item triggered, so the link is tested in both directions.
    box->click();
    QVERIFY(animate->isChecked());
    animate->trigger();
    QVERIFY(!box->isChecked());
    QVERIFY(!form_->Window().Animating);
    // Leaves the animation running, so that the deletion below has something to stop.
    animate->trigger();
    QVERIFY(box->isChecked());
    QVERIFY(form_->Window().Animating);

    // Deleting the last source stops the animation; the item follows the check box.
    Control<QPushButton>(*form_, "ButtonDel")->click();
    QVERIFY(!box->isChecked());
    QVERIFY(!animate->isChecked());
    QVERIFY(!animate->isEnabled());
    QVERIFY(!Item("NFrameForward")->isEnabled());

    // The menu's frame steps are the buttons'.
    AddSource(*form_, 100, 100, 12, 10, 0);
    Item("NFrameForward")->trigger();
    Item("NFrameForward")->trigger();
    // The sum counts from PhaseStart, so the phase must stand there when these steps begin, in
    // spite of the runs above.
    QCOMPARE(form_->State().Phase, PhaseStart - Pi - Pi);
    Item("NFrameBack")->trigger();
    QCOMPARE(form_->State().Phase, PhaseStart - Pi);
}

void TimeKeysTest::fullScreenGivesTheLargestFieldAndLeavesAsItCame() {
    QAction* full = Item("NFullScreen");
    QVERIFY(!full->isChecked());

    QTest::keyClick(form_.get(), Qt::Key_F11);
    QVERIFY(form_->isFullScreen());
    QVERIFY(full->isChecked());
    // A projector's screen, larger than the largest field.
    form_->setGeometry(0, 0, 2560, 1440);
    // The field follows the window's size through events, so the width is waited for. It must stop
    // at the maximum although the window is larger.
    QTRY_COMPARE(form_->State().FieldWidth, MaxFieldWidth);
    QCOMPARE(form_->State().FieldHeight, MaxFieldHeight);

    QTest::keyClick(form_.get(), Qt::Key_Escape);
    QVERIFY(!form_->isFullScreen());
    QVERIFY(!full->isChecked());

    // F11 leaves too, and a maximised window comes back maximised.
    form_->showMaximized();
    // The window must remember that it was maximised: leaving the whole screen has to restore that
    // and not the normal size.
    QTest::keyClick(form_.get(), Qt::Key_F11);
    QVERIFY(form_->isFullScreen());
    QTest::keyClick(form_.get(), Qt::Key_F11);
    QVERIFY(!form_->isFullScreen());
    QVERIFY(form_->isMaximized());
    QVERIFY(!full->isChecked());

    // Outside the whole screen Esc is not taken.
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    // The same key that leaves the whole screen must neither close the window nor shrink it.
    QVERIFY(form_->isMaximized());
    QVERIFY(form_->isVisible());
}

QTEST_MAIN(TimeKeysTest)
#include "TimeKeysTest.moc"
