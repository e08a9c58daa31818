/*
 * Gathers the controls that start, stop, step and damp the animation, and keeps the check box and
 * buttons in step with the menu items that mirror them. User actions leave as signals, while the
 * owner's decisions come in through the setters. The widgets hold the state and the items copy it;
 * the item pointers stay null until ShareWith, so the setters work before it too.
 */
#include "panels/AnimationPanel.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "panels/MakeControl.h"
#include "platform/CheckBox.h"
#include "platform/TrackBar.h"

namespace volnaris {

// MakeControl finds a layout parent by object name, so a group box must be made before the
// controls that name it as their parent.
TAnimationPanel::TAnimationPanel(QWidget* client) : QObject(client) {
    CoolBar1 = MakeControl<QFrame>(client, "CoolBar1");
    CheckAnim = MakeControl<platform::TCheckBox>(client, "CheckAnim");
    LabelFPS = MakeControl<platform::TLabel>(client, "LabelFPS");
    CoolBar1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    CoolBar1->setAutoFillBackground(true);

    GroupDamp = MakeControl<QGroupBox>(client, "GroupDamp");
    LabelDelta = MakeControl<platform::TLabel>(client, "LabelDelta");
    TrackDelta = MakeControl<platform::TTrackBar>(client, "TrackDelta");
    LabelD = MakeControl<platform::TLabel>(client, "LabelD");
    const TControlLayout& track = ControlLayout("TrackDelta");
    TrackDelta->setOrientation(Qt::Horizontal);
    // The range comes before the value because a slider clamps its value to the current range,
    // which starts as 0 to 99.
    TrackDelta->setRange(track.Min, track.Max);
    TrackDelta->setValue(track.Position);
    TrackDelta->setTickPosition(QSlider::TicksBelow);
    TrackDelta->setTickInterval(track.TickInterval);
    TrackDelta->setPageStep(track.PageStep);
    TrackDelta->setFocusPolicy(Qt::StrongFocus);

    GroupTime = MakeControl<QGroupBox>(client, "GroupTime");
    BtnDec = MakeControl<QPushButton>(client, "BtnDec");
    BtnInc = MakeControl<QPushButton>(client, "BtnInc");
    SetGlyph(BtnDec);
    SetGlyph(BtnInc);

    for (QGroupBox* group : {GroupDamp, GroupTime}) {
        group->setAutoFillBackground(true);
    }
    connect(CheckAnim, &platform::TCheckBox::Click, this, [this] {
        // The item changes before the signal goes out, so listeners find both alike.
        // QAction::setChecked doesn't emit triggered, so this can't loop back through ShareWith's
        // handler.
        if (AnimateItem != nullptr) {
            AnimateItem->setChecked(CheckAnim->isChecked());
        }
        emit AnimateClicked(CheckAnim->isChecked());
    });
    connect(BtnInc, &QPushButton::clicked, this, &TAnimationPanel::StepForwardClicked);
    connect(BtnDec, &QPushButton::clicked, this, &TAnimationPanel::StepBackClicked);
    connect(TrackDelta, &QSlider::valueChanged, this, &TAnimationPanel::DampingChanged);
}

void TAnimationPanel::SetAnimating(bool on) {
    CheckAnim->SetChecked(on);
}

void TAnimationPanel::ShowAnimating(bool on) {
    // The blocker also keeps the constructor's Click handler from running, so the item has to be
    // set here by hand.
    const QSignalBlocker quiet(CheckAnim);
    CheckAnim->SetChecked(on);
    if (AnimateItem != nullptr) {
        AnimateItem->setChecked(on);
    }
}

void TAnimationPanel::AllowAnimation(bool allowed) {
    CheckAnim->setEnabled(allowed);
    if (AnimateItem != nullptr) {
        AnimateItem->setEnabled(allowed);
    }
}

void TAnimationPanel::AllowStepping(bool allowed) {
    BtnInc->setEnabled(allowed);
    BtnDec->setEnabled(allowed);
    for (QAction* item : {BackItem, ForwardItem}) {
        if (item != nullptr) {
            item->setEnabled(allowed);
        }
    }
}

// The three items must not be null. They take over the widgets' present state here and later
// changes through the setters. Call it once: each call adds its own connections, so a repeat with
// the same items would emit every step twice.
void TAnimationPanel::ShareWith(QAction* animate, QAction* back, QAction* forward) {
    AnimateItem = animate;
    BackItem = back;
    ForwardItem = forward;
    animate->setChecked(CheckAnim->isChecked());
    animate->setEnabled(CheckAnim->isEnabled());
    back->setEnabled(BtnDec->isEnabled());
    forward->setEnabled(BtnInc->isEnabled());
    // The item's own check flips before `triggered`; the check box then follows, or, when it
    // cannot change, puts the item back.
    connect(animate, &QAction::triggered, this, [this](bool on) {
        SetAnimating(on);
        AnimateItem->setChecked(CheckAnim->isChecked());
    });
    connect(back, &QAction::triggered, this, [this] {
        // A widget also counts as disabled while one of its parents is, so the button is asked
        // even though the item has its own enabled state.
        if (BtnDec->isEnabled()) {
            emit StepBackClicked();
        }
    });
    connect(forward, &QAction::triggered, this, [this] {
        if (BtnInc->isEnabled()) {
            emit StepForwardClicked();
        }
    });
}

void TAnimationPanel::ShowDamping(int position) {
    // setValue would otherwise emit valueChanged, which is passed on as DampingChanged.
    const QSignalBlocker quiet(TrackDelta);
    TrackDelta->setValue(position);
}

void TAnimationPanel::SetFpsCaption(const QString& caption) {
    LabelFPS->SetCaption(caption);
}

}  // namespace volnaris
