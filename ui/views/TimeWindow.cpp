/*
 * Shows the current time, the selected source's wave timing and a stopwatch as lines of text in a
 * tool window. The constructor builds the labels and the button once; after that, Show() turns a
 * set of readings into text and replaces what the labels hold. The window keeps no readings of its
 * own, so the text stays as it was until the next Show(), and the text getters return what the
 * labels hold. Pressing the button only triggers the action given to the constructor.
 */
#include "views/TimeWindow.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "WaveTiming.h"
#include "Waves.h"
#include "marks/CountText.h"
#include "marks/DecimalText.h"

namespace volnaris {
namespace {

QLabel* ReadingLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps Qt from guessing at markup, and the "\n" in the readings breaks the line.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

/** Seconds as the window writes them, or a dash when the pace is not known. */
QString SecondsText(std::int64_t frames, double framesPerSecond) {
    // Written as a negation so that NaN gets the dash too, along with zero and negative rates.
    if (!(framesPerSecond > 0)) {
        return QStringLiteral("—");
    }
    return DecimalText(SecondsOfFrames(frames, framesPerSecond), 2) + QStringLiteral(" с");
}

// Builds four lines for a selected source and a fifth for a timed one. Quantities per frame are
// always given; those per second need a known pace.
QString WaveLines(const TTimeReadings& r) {
    if (!r.Selected) {
        return QStringLiteral(
            "Источник не выбран: выберите его в списке,\n"
            "и здесь будут его период, частота и скорость волны.");
    }
    const TSource& s = *r.Selected;
    const TWaveTiming t = WaveTimingOf(s);
    const double fps = r.FramesPerSecond;
    QString text = QStringLiteral("Источник %1: λ = %2 пикс.\n").arg(r.Slot).arg(t.Wavelength);
    text += QStringLiteral("Период T = %1 (%2)\n")
                .arg(FramesText(t.PeriodFrames), SecondsText(t.PeriodFrames, fps));
    text += QStringLiteral("Частота ν = 1/T = %1 колебания за кадр")
                .arg(DecimalText(t.FrequencyPerFrame, 4));
    if (fps > 0) {
        // Per frame times frames per second gives per second: 0.02 oscillations a frame at 50
        // frames/s make 1 Hz.
        text += QStringLiteral(" (%1 Гц)").arg(DecimalText(t.FrequencyPerFrame * fps, 3));
    }
    text +=
        QStringLiteral("\nСкорость v = λ/T = %1 пикс./кадр").arg(DecimalText(t.SpeedPerFrame, 2));
    if (fps > 0) {
        text += QStringLiteral(" (%1 пикс./с)").arg(DecimalText(t.SpeedPerFrame * fps, 1));
    }
    if (IsTimed(s)) {
        text += QStringLiteral("\nФронт волны в %1 пикс. от источника")
                    .arg(DecimalText(FrontRadius(s, r.Frame), 1));
    }
    return text;
}

}  // namespace

// Russian needs three forms of the noun after a number: 1 кадр, 2 кадра, 5 кадров.
QString FramesText(std::int64_t n) {
    return QStringLiteral("%1 %2").arg(n).arg(
        CountWord(n, QStringLiteral("кадр"), QStringLiteral("кадра"), QStringLiteral("кадров")));
}

// The action is connected but not stored. The labels and the button are children of the window,
// which deletes them.
TTimeWindow::TTimeWindow(QWidget* owner, QAction* stopwatch) : QWidget(owner, Qt::Tool) {
    setWindowTitle(QStringLiteral("Время"));
    setObjectName(QStringLiteral("TimeWindow"));
    frame_ = ReadingLabel(this, "LabelFrame");
    QFont bold = frame_->font();
    bold.setBold(true);
    frame_->setFont(bold);
    wave_ = ReadingLabel(this, "LabelWave");
    stopwatch_ = ReadingLabel(this, "LabelStopwatch");
    stopwatch_->setFont(bold);
    button_ = new QPushButton(this);
    button_->setObjectName(QStringLiteral("ButtonStopwatch"));
    // The button works the menu's switch, so that the key, the item and the button agree.
    connect(button_, &QPushButton::clicked, stopwatch, &QAction::trigger);
    auto* watch = new QHBoxLayout;
    watch->addWidget(stopwatch_, 1);
    watch->addWidget(button_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addWidget(wave_);
    // Spare height goes here, which keeps the stopwatch row at the bottom.
    layout->addStretch(1);
    layout->addLayout(watch);
    resize(380, 150);
}

// Only refreshes the contents; unlike QWidget::show(), it does not make the window visible.
void TTimeWindow::Show(const TTimeReadings& r) {
    QString frame = QStringLiteral("Кадр %1, время %2")
                        .arg(r.Frame)
                        .arg(SecondsText(r.Frame, r.FramesPerSecond));
    if (r.FramesPerSecond > 0) {
        frame += QStringLiteral(" при %1 кадр/с").arg(DecimalText(r.FramesPerSecond, 1));
    }
    frame_->setText(frame);
    wave_->setText(WaveLines(r));
    // The stopwatch's seconds come ready in the readings, so they appear even when the pace is
    // unknown.
    stopwatch_->setText(QStringLiteral("Секундомер: %1, %2")
                            .arg(FramesText(r.StopwatchFrames),
                                 DecimalText(r.StopwatchSeconds, 2) + QStringLiteral(" с")));
    button_->setText(r.StopwatchRunning ? QStringLiteral("Стоп") : QStringLiteral("Пуск"));
    // Large enough for every line, which a source switched on at a frame makes one more.
    const QSize needed = layout()->minimumSize();
    if (needed.width() > width() || needed.height() > height()) {
        // Each side only grows, so a size the user has enlarged is kept: 380×150 with 340×170
        // needed becomes 380×170.
        resize(std::max(width(), needed.width()), std::max(height(), needed.height()));
    }
}

QString TTimeWindow::FrameText() const {
    return frame_->text();
}

QString TTimeWindow::WaveText() const {
    return wave_->text();
}

QString TTimeWindow::StopwatchText() const {
    return stopwatch_->text();
}

}  // namespace volnaris
