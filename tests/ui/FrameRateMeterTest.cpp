// The frame-rate readout's arithmetic on a clock the test moves by hand.
#include <QTest>
#include <cstdint>

#include "FrameRateMeter.h"

using namespace volnaris;

namespace {

constexpr double MsPerDay = 86400000.0;

// One frame of a run: whether the timer drew it, the clock when it started, and the label's text
// after it ("" when the frame leaves the label alone).
struct Frame {
    bool animated;
    std::int64_t startMs;
    const char* caption;
};

}  // namespace

class FrameRateMeterTest : public QObject {
    Q_OBJECT
private slots:
    void samples_data();
    void samples();
};

void FrameRateMeterTest::samples_data() {
    QTest::addColumn<QList<Frame>>("frames");
    // A still frame first, as adding a source draws one: the next tick is a sampled frame. The
    // first sample finds no earlier stamp and shows 0.0.
    QTest::newRow("20 ms frames: 50 a second, averaged with the sample before") << QList<Frame>{
        {false, 0, ""},           {true, 1000, "Fps = 0.0"}, {true, 1020, ""},
        {true, 1040, "Fps = 25"}, {true, 1060, ""},          {true, 1080, "Fps = 50"}};
    QTest::newRow("a screen's 60 Hz: 60 a second") << QList<Frame>{
        {false, 0, ""},   {true, 1000, "Fps = 0.0"}, {true, 1017, ""}, {true, 1033, ""},
        {true, 1050, ""}, {true, 1067, "Fps = 60"},  {true, 1083, ""}, {true, 1100, "Fps = 60"}};
    QTest::newRow("32.5 rounds to the even 32")
        << QList<Frame>{{false, 0, ""}, {true, 0, "Fps = 0.0"}, {true, 40, ""},
                        {true, 80, ""}, {true, 105, ""},        {true, 130, "Fps = 32"}};
    QTest::newRow("slow frames: one decimal")
        << QList<Frame>{{false, 0, ""},           {true, 0, "Fps = 0.0"}, {true, 200, ""},
                        {true, 400, "Fps = 2.5"}, {true, 600, ""},        {true, 800, "Fps = 5.0"}};
    QTest::newRow("no whole millisecond passed: inf") << QList<Frame>{
        {false, 0, ""}, {true, 5, "Fps = 0.0"}, {true, 5, ""}, {true, 5, "Fps = inf"}};
    QTest::newRow("a still frame between shifts the sampled frames")
        << QList<Frame>{{false, 0, ""},           {true, 0, "Fps = 0.0"}, {true, 20, ""},
                        {false, 30, "Fps = 0.0"}, {true, 40, ""},         {true, 60, "Fps = 17"}};
}

void FrameRateMeterTest::samples() {
    QFETCH(QList<Frame>, frames);
    std::int64_t clockMs = 0;
    TFrameRateMeter meter([&] { return 45400.0 + static_cast<double>(clockMs) / MsPerDay; });
    QString label = TFrameRateMeter::StillCaption();
    for (const Frame& frame : frames) {
        clockMs = frame.startMs;
        if (frame.animated) {
            meter.AnimationFrameStarting();
        } else {
            label = TFrameRateMeter::StillCaption();
        }
        clockMs += 3;  // the render
        if (const auto caption = meter.FrameRendered(frame.animated)) {
            label = *caption;
        }
        if (*frame.caption != 0) {
            QCOMPARE(label, QString::fromUtf8(frame.caption));
        }
    }
}

QTEST_APPLESS_MAIN(FrameRateMeterTest)
#include "FrameRateMeterTest.moc"
