#include "PointSound.h"

#include <QAction>
#include <QMediaDevices>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include "SoundPlayer.h"
#include "sound/ToneGenerator.h"

namespace volnaris {
namespace {

// The fade and what the device still holds of the tone before it: then the sink may stop.
constexpr int StopDelayMs =
    TToneGenerator::GlideSamples * 1000 / SoundSampleRate + 2 * TSoundPlayer::BufferMilliseconds;

}  // namespace

bool SystemHasAudioOutput() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

QString TPointSound::NoDeviceText() {
    return QStringLiteral("Нет устройства вывода звука");
}

TPointSound::TPointSound(QAction* item, QWidget* window, TSoundServices services)
    : QObject(window), item_(item), window_(window), services_(std::move(services)) {
    if (!services_.HaveOutput) {
        services_.HaveOutput = SystemHasAudioOutput;
        devices_ = new QMediaDevices(this);
        connect(devices_, &QMediaDevices::audioOutputsChanged, this, &TPointSound::DevicesChanged);
    }
    if (auto* menu = qobject_cast<QMenu*>(item_->parent())) {
        menu->setToolTipsVisible(true);  // the disabled item says why
    }
    stopAfterFade_ = new QTimer(this);
    stopAfterFade_->setSingleShot(true);
    stopAfterFade_->setInterval(StopDelayMs);
    connect(stopAfterFade_, &QTimer::timeout, this, [this] {
        if (player_ != nullptr) {
            QMetaObject::invokeMethod(player_, &TSoundPlayer::Stop);
        }
    });

    thread_ = new QThread(this);
    thread_->setObjectName(QStringLiteral("Sound"));
    player_ = new TSoundPlayer(mailbox_);
    player_->moveToThread(thread_);
    connect(thread_, &QThread::finished, player_, &QObject::deleteLater);
    connect(player_, &TSoundPlayer::Failed, this, &TPointSound::DeviceLost);
    thread_->start();

    item_->setChecked(false);
    connect(item_, &QAction::toggled, this, &TPointSound::ItemToggled);
    ShowDevicePresence(services_.HaveOutput());
}

TPointSound::~TPointSound() {
    if (playing_) {
        // Closing the window fades the tone out too, rather than cutting it with a click.
        mailbox_->PostFadeOut();
        QThread::msleep(StopDelayMs);
    }
    // The player stops its sink in its own thread as the thread ends.
    thread_->quit();
    thread_->wait();
}

void TPointSound::Follow(const TSoundScene& scene) {
    if (scene == scene_) {
        return;
    }
    scene_ = scene;
    if (playing_) {
        mailbox_->Post(scene_);
    }
}

void TPointSound::ItemToggled(bool on) {
    if (on == playing_) {
        return;
    }
    if (on) {
        Start();
    } else {
        FadeOut();
    }
}

void TPointSound::Start() {
    playing_ = true;
    stopAfterFade_->stop();
    mailbox_->Post(scene_);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QMetaObject::invokeMethod(player_, [player = player_, device] { player->Start(device); });
}

void TPointSound::FadeOut() {
    playing_ = false;
    mailbox_->PostFadeOut();
    stopAfterFade_->start();
}

void TPointSound::DeviceLost() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    stopAfterFade_->stop();
    QMetaObject::invokeMethod(player_, &TSoundPlayer::Stop);
    const QSignalBlocker quiet(item_);
    item_->setChecked(false);
    // The system may still list the device it lost; the item waits for the list to change.
    ShowDevicePresence(false);
    services_.ShowMessage(window_, item_->text(), NoDeviceText());
}

void TPointSound::DevicesChanged() {
    const bool have = services_.HaveOutput();
    if (!have && playing_) {
        DeviceLost();
        return;
    }
    ShowDevicePresence(have);
}

void TPointSound::ShowDevicePresence(bool have) {
    item_->setEnabled(have);
    item_->setToolTip(have ? QString() : NoDeviceText());
}

}  // namespace volnaris
