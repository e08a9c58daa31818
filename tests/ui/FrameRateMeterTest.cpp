// The frame-rate readout's arithmetic on a clock the test moves by hand.
#include <QTest>
#include <cstdint>

#include "FrameRateMeter.h"

using namespace volnaris;

namespace {

constexpr double MsPerDay = 86400000.0;

// One frame of a run: whether the timer drew it, the clock when it started and when it ended,
// and the label's text after it ("" when the frame leaves the label alone).
struct Frame {
    bool animated;
    std::int64_t startMs;
    std::int64_t endMs;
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
    // A still frame first, as adding a source draws one: the next tick starts a sample.
    QTest::newRow("40 ms: 12.5 rounds to the even 12")
        << QList<Frame>{{false, 0, 1, ""}, {true, 1000, 1010, ""}, {true, 1030, 1040, "Fps = 12"}};
    QTest::newRow("a slow pair of frames: one decimal, averaged with the previous sample")
        << QList<Frame>{{false, 0, 1, ""},
                        {true, 0, 100, ""},
                        {true, 100, 250, "Fps = 2.0"},
                        {true, 300, 400, ""},
                        {true, 400, 550, "Fps = 4.0"}};
    QTest::newRow("no whole millisecond passed: inf")
        << QList<Frame>{{false, 0, 1, ""}, {true, 5, 5, ""}, {true, 5, 5, "Fps = inf"}};
    QTest::newRow("a still frame between shifts the pairs")
        << QList<Frame>{{false, 0, 1, ""},
                        {true, 0, 10, ""},
                        {true, 20, 40, "Fps = 12"},
                        {false, 50, 60, "Fps = 0.0"},
                        {true, 90, 100, "Fps = 18"}};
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
        clockMs = frame.endMs;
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
