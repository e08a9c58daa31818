// The probe bars as they are painted on the window, not as their values say.
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "FormFixture.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

// The yellow of a paused bar.
bool IsBarColour(QRgb pixel) {
    return qAbs(qRed(pixel) - 0xDA) < 24 && qAbs(qGreen(pixel) - 0xCB) < 24 &&
           qAbs(qBlue(pixel) - 0x26) < 40;
}

// How many rows of the bar's middle column are filled in a picture of the bar.
int FilledRows(const QImage& bar) {
    int rows = 0;
    for (int y = 0; y < bar.height(); ++y) {
        rows += IsBarColour(bar.pixel(bar.width() / 2, y)) ? 1 : 0;
    }
    return rows;
}

}  // namespace

class ProbeBarsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paintedLevelFollowsEveryValue();

private:
    // The bar as the window shows it now: its pixels in the window's backing store.
    QImage OnScreen(const char* name) const {
        QTest::qWait(20);  // let pending paints happen, as they would between events
        auto* bar = Control<QProgressBar>(*form_, name);
        const QImage window = form_->screen()->grabWindow(form_->winId()).toImage();
        return window.copy(QRect(bar->mapTo(form_.get(), QPoint(0, 0)), bar->size()));
    }
    // The bar painted afresh for its current value.
    QImage Fresh(const char* name) const {
        return Control<QProgressBar>(*form_, name)->grab().toImage();
    }
    void MoveTo(QPoint fieldPoint) {
        QTest::mouseMove(form_->windowHandle(), FieldPointInWindow(*form_, fieldPoint));
    }

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void ProbeBarsTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void ProbeBarsTest::cleanup() {
    form_.reset();
}

void ProbeBarsTest::paintedLevelFollowsEveryValue() {
    AddSource(*form_, 167, 128, 12);
    // Off the marker, then a 1-px sweep, back to points where both values are 0, and a return
    // to the exact previous point.
    QList<QPoint> points{{172, 135}, {170, 128}};
    for (int x = 150; x <= 190; ++x) {
        points.append({x, 140});
    }
    points.append({{170, 128}, {172, 135}, {172, 135}, {170, 128}});
    for (const QPoint p : points) {
        MoveTo(p);
        for (const char* bar : {"ProgressAll", "ProgressSel"}) {
            const int shown = FilledRows(OnScreen(bar));
            const int fresh = FilledRows(Fresh(bar));
            QVERIFY2(shown == fresh,
                     qPrintable(QStringLiteral("%1 at (%2;%3): %4 rows shown, %5 "
                                               "for its value %6")
                                    .arg(bar)
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(shown)
                                    .arg(fresh)
                                    .arg(Control<QProgressBar>(*form_, bar)->value())));
        }
    }
    // Deleting the last source sets both bars to 0, and they show it.
    const int zeroLevel = FilledRows(Fresh("ProgressAll"));
    MoveTo({150, 140});
    Control<QPushButton>(*form_, "ButtonDel")->click();
    QCOMPARE(Control<QProgressBar>(*form_, "ProgressAll")->value(), 0);
    QCOMPARE(FilledRows(OnScreen("ProgressAll")), FilledRows(Fresh("ProgressAll")));
    QCOMPARE(FilledRows(OnScreen("ProgressSel")), FilledRows(Fresh("ProgressSel")));
    QVERIFY(zeroLevel > 0);
}

QTEST_MAIN(ProbeBarsTest)
#include "ProbeBarsTest.moc"
