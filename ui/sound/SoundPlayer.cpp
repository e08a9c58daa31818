/*
 * Pulls the newest letter from the mailbox, renders the tone and pushes it into an audio sink on a
 * timer. Start opens the sink, fills it once and sets the timer going; each Feed then writes as
 * much as the sink has room for. Stop undoes this and may be called at any time, even with no
 * sink. A failed start or a sink error goes through Stop before Failed is emitted, so listeners
 * find the player idle and able to start again.
 */
#include "SoundPlayer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QTimer>
#include <array>
#include <span>

#include "SoundThreadPriority.h"

namespace volnaris {

TSoundPlayer::TSoundPlayer(std::shared_ptr<TSoundMailbox> mailbox) : mailbox_(std::move(mailbox)) {}

TSoundPlayer::~TSoundPlayer() {
    Stop();
}

void TSoundPlayer::Start(const QAudioDevice& device) {
    // A start during a fade-out finds the sink still open; the scene waiting in the mailbox is
    // enough to bring the tone back.
    if (sink_ != nullptr) {
        return;
    }
    if (device.isNull()) {
        emit Failed();
        return;
    }
    QAudioFormat format;
    format.setSampleRate(SoundSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    sink_ = new QAudioSink(device, format, this);
    // The duration is in microseconds: 60 ms is passed as 60000.
    sink_->setBufferSize(format.bytesForDuration(BufferMilliseconds * 1000));
    connect(sink_, &QAudioSink::stateChanged, this, &TSoundPlayer::SinkStateChanged);
    input_ = sink_->start();
    if (input_ == nullptr || sink_->error() != QAudio::NoError) {
        Stop();
        emit Failed();
        return;
    }
    // The sink's stream has its client thread by now.
    RaiseSoundThreads();
    if (feed_ == nullptr) {
        feed_ = new QTimer(this);
        feed_->setTimerType(Qt::PreciseTimer);
        feed_->setInterval(FeedMilliseconds);
        connect(feed_, &QTimer::timeout, this, &TSoundPlayer::Feed);
    }
    // Fills the buffer now rather than one timer interval later.
    Feed();
    feed_->start();
}

void TSoundPlayer::Stop() {
    if (feed_ != nullptr) {
        feed_->stop();
    }
    if (sink_ == nullptr) {
        return;
    }
    // Disconnected first, so that the state change caused by stopping does not come back into
    // SinkStateChanged.
    sink_->disconnect(this);
    sink_->stop();
    delete sink_;
    sink_ = nullptr;
    input_ = nullptr;
}

void TSoundPlayer::Feed() {
    if (sink_ == nullptr) {
        return;
    }
    // Read before rendering, so the new scene or fade shapes all the samples of this turn.
    if (const std::optional<TSoundMailbox::Letter> letter = mailbox_->Take()) {
        if (letter->Scene) {
            generator_.SetScene(*letter->Scene);
        } else {
            generator_.FadeOut();
        }
    }
    std::array<std::int16_t, 1024> samples;
    // Counted in samples, not bytes: 3000 free bytes are 1500 samples, rendered as 1024 and then
    // 476.
    qsizetype free = sink_->bytesFree() / static_cast<qsizetype>(sizeof(std::int16_t));
    while (free > 0) {
        const auto part = static_cast<std::size_t>(
            std::min<qsizetype>(free, static_cast<qsizetype>(samples.size())));
        generator_.Render(std::span(samples.data(), part));
        const auto bytes = static_cast<qint64>(part * sizeof(std::int16_t));
        if (input_->write(reinterpret_cast<const char*>(samples.data()), bytes) != bytes) {
            break;  // the device took less: the rest waits for the next turn
        }
        free -= static_cast<qsizetype>(part);
    }
}

void TSoundPlayer::SinkStateChanged() {
    // An underrun is no failure: the sink stays open and the next Feed refills it.
    if (sink_ != nullptr && sink_->error() != QAudio::NoError &&
        sink_->error() != QAudio::UnderrunError) {
        Stop();
        emit Failed();
    }
}

}  // namespace volnaris
