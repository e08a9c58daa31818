#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "SoundMailbox.h"
#include "platform/MessageBox.h"
#include "sound/SoundScene.h"

class QAction;
class QMediaDevices;
class QThread;
class QTimer;
class QWidget;

namespace volnaris {

class TSoundPlayer;

/** What the point's sound asks of the world outside it; tests replace either. */
struct TSoundServices {
    /** True while the system has a device to play sound on. */
    std::function<bool()> HaveOutput;
    platform::TMessageBoxFn ShowMessage = platform::ShowErrorMessage;
};

/** The system's own answer: Qt Multimedia lists an audio output. */
bool SystemHasAudioOutput();

/**
 * "Слушать точку": plays the tone of the sources at the probe point while its check item is on.
 * The window hands it a snapshot of what the tone depends on whenever that changes; the sound
 * never reads the window. Without an output device the item is disabled and says why.
 */
class TPointSound : public QObject {
    Q_OBJECT
public:
    /** The tool-tip of the disabled item, and the message when the device goes away. */
    static QString NoDeviceText();

    TPointSound(QAction* item, QWidget* window, TSoundServices services = {});
    ~TPointSound() override;

    /** The sources, damping and point to be heard from now on (or when the sound starts). */
    void Follow(const TSoundScene& scene);
    /** The last snapshot handed over. */
    const TSoundScene& Scene() const { return scene_; }
    bool Playing() const { return playing_; }

    /** The system's devices changed: enable or disable the item, stop when ours went. */
    void DevicesChanged();

private:
    void ItemToggled(bool on);
    void Start();
    void FadeOut();
    void DeviceLost();
    void ShowDevicePresence(bool have);

    QAction* item_;
    QWidget* window_;
    TSoundServices services_;
    TSoundScene scene_;
    bool playing_ = false;
    std::shared_ptr<TSoundMailbox> mailbox_ = std::make_shared<TSoundMailbox>();
    QThread* thread_ = nullptr;
    TSoundPlayer* player_ = nullptr;
    QTimer* stopAfterFade_ = nullptr;
    QMediaDevices* devices_ = nullptr;
};

}  // namespace volnaris
