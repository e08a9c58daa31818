#pragma once

#include <QAudioDevice>
#include <QObject>
#include <memory>

#include "SoundMailbox.h"
#include "sound/ToneGenerator.h"

class QAudioSink;
class QIODevice;
class QTimer;

namespace volnaris {

/**
 * The audio sink and the generator that feeds it, living in the sound's own thread so that a
 * slow frame of the window never starves the device and the device never holds up the window.
 * Every few milliseconds it tops the device's buffer up with the tone of the latest scene; it
 * and the sound server's client thread run above ordinary work where the system allows, since
 * no buffer of a few tens of milliseconds outlasts a turn lost to a busy machine.
 */
class TSoundPlayer : public QObject {
    Q_OBJECT
public:
    /**
     * What the device holds ahead: a turn of the feed late by this much on a busy machine still
     * finds tone to play, at 20 ms more delay behind the pointer than the 40 ms it once was.
     */
    static constexpr int BufferMilliseconds = 60;
    /** How often the buffer is topped up: a late turn still finds tone to play. */
    static constexpr int FeedMilliseconds = 5;

    explicit TSoundPlayer(std::shared_ptr<TSoundMailbox> mailbox);
    ~TSoundPlayer() override;

    /** Starts playing into `device`; Failed when it cannot. */
    void Start(const QAudioDevice& device);
    /** Stops the sink at once; the caller fades the tone out first. */
    void Stop();

signals:
    /** The device refused the sound or went away while playing. */
    void Failed();

private:
    void Feed();
    void SinkStateChanged();

    std::shared_ptr<TSoundMailbox> mailbox_;
    TToneGenerator generator_;
    QAudioSink* sink_ = nullptr;
    QIODevice* input_ = nullptr;  ///< the sink's own buffer, written to
    QTimer* feed_ = nullptr;
};

}  // namespace volnaris
