// "Вид → Слушать точку": the item without an output device, the snapshots the window hands the
// sound, and a device that fails while playing.
#include <pthread.h>
#include <unistd.h>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <thread>

#include "FormFixture.h"
#include "platform/CheckBox.h"
#include "sound/PointSound.h"
#include "sound/SoundThreadPriority.h"

using namespace volnaris;
using namespace volnaris::testing;

// Covers the sound item in two ways: inside the whole main window, where no output device can be
// found, and on a bare TPointSound whose HaveOutput and ShowMessage hooks are supplied by the
// test, so that devices can come, go and fail on demand. The window tests compare the scene held
// by the sound with one built from the current state, without listening to any output. The last
// test needs no window of its own and looks up threads of this process by name.
class SoundTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutAnOutputDeviceTheItemIsDisabledAndSaysWhy();
    void theWindowHandsOverThePointTheSourcesAndTheDamping();
    void aDeviceThatFailsStopsTheSoundWithTheMessage();
    void theItemFollowsDevicesComingAndGoing();
    void theThreadsToRaiseAreFoundByName();

private:
    // The pointer first goes elsewhere, so that the second move is a change even if it already
    // stood on the point. The check confirms that the probe followed.
    void Probe(QPoint fieldPoint) {
        QTest::mouseMove(form_->windowHandle(), QPoint(5, 5));
        QTest::mouseMove(form_->windowHandle(), FieldPointInWindow(*form_, fieldPoint));
        QCOMPARE(form_->CurrentProbePoint().X, fieldPoint.x());
    }
    // Builds the expected scene from the state and probe point of this moment, so it has to be
    // called after the action under test; the scenes are compared as a whole.
    void ExpectHanded() {
        const TSoundScene expected = SoundSceneOf(form_->State(), form_->CurrentProbePoint());
        QVERIFY(form_->PointSound()->Scene() == expected);
    }

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void SoundTest::initTestCase() {
    // No sound server to reach, whatever runs on this machine: Qt finds no output device.
    qputenv("PULSE_SERVER", "unix:/nonexistent/volnaris-test/native");
}

void SoundTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void SoundTest::cleanup() {
    form_.reset();
}

void SoundTest::withoutAnOutputDeviceTheItemIsDisabledAndSaysWhy() {
    // Makes sure of the setting the rest depends on: with a device present the item would be
    // enabled and the checks below would fail for another reason.
    QVERIFY(!SystemHasAudioOutput());
    auto* item = Control<QAction>(*form_, "NListen");
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), QStringLiteral("&Слушать точку"));
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QVERIFY(!item->isEnabled());
    QCOMPARE(item->toolTip(), QStringLiteral("Нет устройства вывода звука"));
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    auto* view = qobject_cast<QMenu*>(item->parent());
    QVERIFY(view != nullptr);
    QCOMPARE(view->title(), QStringLiteral("&Вид"));
    // A QMenu does not show the tooltips of its actions by default; without this the reason would
    // be set but not seen.
    QVERIFY(view->toolTipsVisible());

    // Nothing else changes: the shortcut does nothing, the window goes on.
    AddSource(*form_, 100, 100);
    QTest::keyClick(form_.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(!item->isChecked());
    QVERIFY(!form_->PointSound()->Playing());
    QVERIFY(world_.messages.empty());
}

void SoundTest::theWindowHandsOverThePointTheSourcesAndTheDamping() {
    AddSource(*form_, 100, 100, 12, 10, 0);
    Probe(QPoint(150, 60));
    ExpectHanded();
    // Checked against plain numbers as well, since two scenes that were both empty would also
    // compare equal.
    QCOMPARE(form_->PointSound()->Scene().Point.X, 150);
    QCOMPARE(form_->PointSound()->Scene().SourceCount, 1);

    AddSource(*form_, 130, 100, 16, 5, 90);
    // The pointer has not moved since the last check: adding a source must by itself hand over a
    // new scene.
    QCOMPARE(form_->PointSound()->Scene().SourceCount, 2);
    ExpectHanded();

    // During the animation the damping reaches the sound at once, not with the next frame.
    Control<platform::TCheckBox>(*form_, "CheckAnim")->click();
    Control<QSlider>(*form_, "TrackDelta")->setValue(7);
    // Read straight after setValue(), with no event loop run in between, so no timer frame can
    // have delivered the value.
    QVERIFY(form_->PointSound()->Scene().Damping > 0);
    ExpectHanded();
    Control<platform::TCheckBox>(*form_, "CheckAnim")->click();

    Probe(QPoint(20, 200));
    ExpectHanded();
}

void SoundTest::aDeviceThatFailsStopsTheSoundWithTheMessage() {
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Вид"));
    QAction* item = menu->addAction(QStringLiteral("Слушать точку"));
    item->setCheckable(true);
    std::vector<QString> messages;
    // The system says there is a device, but Qt has none to open: the sink fails at once.
    TPointSound sound(
        item, &window,
        {.HaveOutput = [] { return true; },
         .ShowMessage = [&messages](QWidget*, const QString&,
                                    const QString& text) { messages.push_back(text); }});
    QVERIFY(item->isEnabled());
    QVERIFY(item->toolTip() != TPointSound::NoDeviceText());
    item->trigger();
    QVERIFY(item->isChecked());
    // The failure arrives through the event loop, so this keeps processing events until playing
    // has stopped or the wait times out.
    QTRY_VERIFY(!sound.Playing());
    QVERIFY(!item->isChecked());
    // Exactly one message, however many signs of the failure the device gives.
    QCOMPARE(messages.size(), 1u);
    QCOMPARE(messages[0], QStringLiteral("Нет устройства вывода звука"));
    // Until the system's devices change, the item says why it cannot play.
    QVERIFY(!item->isEnabled());
    QCOMPARE(item->toolTip(), TPointSound::NoDeviceText());
    // HaveOutput still answers true; being told of a change is what makes the sound ask again and
    // lift the block left by the failure.
    sound.DevicesChanged();
    QVERIFY(item->isEnabled());
}

void SoundTest::theItemFollowsDevicesComingAndGoing() {
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Вид"));
    QAction* item = menu->addAction(QStringLiteral("Слушать точку"));
    item->setCheckable(true);
    bool have = false;
    // The lambda reads have by reference, so the test changes the answer and then reports the
    // change. ShowMessage can stay empty, because the item is not triggered here.
    TPointSound sound(item, &window, {.HaveOutput = [&have] { return have; }, .ShowMessage = {}});
    QVERIFY(!item->isEnabled());
    QCOMPARE(item->toolTip(), TPointSound::NoDeviceText());
    have = true;
    sound.DevicesChanged();
    QVERIFY(item->isEnabled());
    QVERIFY(item->toolTip() != TPointSound::NoDeviceText());
    have = false;
    sound.DevicesChanged();
    QVERIFY(!item->isEnabled());
    QCOMPARE(item->toolTip(), TPointSound::NoDeviceText());
}

void SoundTest::theThreadsToRaiseAreFoundByName() {
    // Qt's own pulse client threads, should this machine have any.
    const auto sorted = [](std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Taken before the test's own thread starts, so that threads of the same name already running
    // are allowed for. The lists are sorted since the order of the ids does not matter.
    const std::vector<int> before = sorted(ThreadsNamed("threaded-ml"));
    std::atomic<int> id = 0;
    std::atomic<bool> done = false;
    std::thread named([&] {
        // The name is set before the id is published: once the test sees an id other than 0, the
        // thread can already be found by name.
        pthread_setname_np(pthread_self(), "threaded-ml");
        id = static_cast<int>(gettid());
        // Keeps the thread alive while it is being looked for; a finished thread would drop out of
        // the list.
        while (!done) {
            std::this_thread::yield();
        }
    });
    QTRY_VERIFY(id != 0);
    std::vector<int> expected = before;
    expected.push_back(id);
    QCOMPARE(sorted(ThreadsNamed("threaded-ml")), sorted(expected));
    // The name has to match in full: neither a shorter beginning of it nor a longer name may find
    // the thread.
    QVERIFY(ThreadsNamed("threaded-m").empty());
    QVERIFY(ThreadsNamed("threaded-ml2").empty());
    done = true;
    // Joined before the last lookup, so that the thread has ended and the list must be back to
    // what it was.
    named.join();
    QCOMPARE(sorted(ThreadsNamed("threaded-ml")), before);
}

QTEST_MAIN(SoundTest)
#include "SoundTest.moc"
