// The frame loop: every picture is made in DrawTimer, animated or still.
#include <QFrame>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "ClientArea.h"
#include "Damping.h"
#include "FieldPicture.h"
#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "PointProbe.h"
#include "Unit_mainwin.h"
#include "panels/AnimationPanel.h"
#include "panels/ProbePanel.h"
#include "platform/GraphicControl.h"
#include "sound/PointSound.h"
#include "tools/FieldRouter.h"

namespace volnaris {

void TMainForm::DrawTimer(TFrameKind kind) {
    TSimulationState& s = *state_;
    const bool animationFrame = kind == TFrameKind::Advance;
    if (s.SourceCount == 0) {
        RenderField(s);  // an empty table turns the whole picture gray
    } else {
        if (animationFrame) {
            FrameRate.AnimationFrameStarting();
            AdvancePhase(s);
        } else {
            Animation->SetFpsCaption(TFrameRateMeter::StillCaption());
        }
        const double renderStart = services_.SteadyMs();
        RenderField(s);
        LastRenderMs_ = services_.SteadyMs() - renderStart;
        if (const std::optional<QString> caption = FrameRate.FrameRendered(animationFrame)) {
            Animation->SetFpsCaption(*caption);
        }
    }
    picture_->Prepare(window_.View);
    // Painted now, not at the next idle moment, so that every animation frame is seen.
    Client->repaint(FieldRect());
    PrgUpdate();
    if (animationFrame && window_.Animating) {
        Draw->start(Pacer.MsToNextFrame(services_.RefreshRate(this)));
    }
}

QRect TMainForm::ShownPictureRect() const {
    return Router->ScreenRect({QPoint(0, 0), picture_->Shown(window_.View).size()});
}

void TMainForm::FormPaint(QPainter& Canvas, const QRect& Dirty) {
    const QRect picture = ShownPictureRect();
    const QRect target = picture.intersected(Dirty);
    if (!target.isEmpty()) {
        Canvas.drawImage(target.topLeft(), picture_->Shown(window_.View),
                         target.translated(-picture.topLeft()));
    }
    Router->Paint(Canvas, QSize(state_->FieldWidth, state_->FieldHeight));
}

void TMainForm::FormResize() {
    TSimulationState& s = *state_;
    s.FieldWidth = std::min(Client->width() - PaintBox->x(), MaxFieldWidth);
    s.FieldHeight = std::min(Client->height() - PaintBox->y(), MaxFieldHeight);
    PaintBox->resize(s.FieldWidth, s.FieldHeight);
    DrawStill();
    Animation->Strip()->repaint();
}

void TMainForm::CheckAnimClick(bool on) {
    window_.Animating = on;
    if (on) {
        Pacer.Start(services_.RefreshRate(this));
        Draw->start(0);
    } else {
        Draw->stop();
    }
    Animation->SetFpsCaption(TFrameRateMeter::StillCaption());
    CheckPhi();
    ShowShape();
}

void TMainForm::CheckPhi() {
    Animation->AllowStepping(state_->SourceCount != 0 && !window_.Animating);
}

void TMainForm::BtnIncClick() {
    StepPhaseForward(*state_);
    DrawStill();
}

void TMainForm::BtnDecClick() {
    StepPhaseBack(*state_);
    DrawStill();
}

void TMainForm::TrackDeltaChange(int position) {
    window_.DampingPosition = position;
    SetDampingPosition(*state_, position);
    UpdateSound();  // at once, not with the animation's next frame
    if (!window_.Animating) {
        DrawStill();
    }
}

void TMainForm::PrgUpdate() {
    Probe->ShowValues(ProbeValues(*state_, window_.Probe));
    UpdateExplorer();
    UpdateSound();
}

void TMainForm::UpdateSound() {
    if (PointSound_ == nullptr) {  // a frame drawn while the window is still being made
        return;
    }
    PointSound_->Follow(SoundSceneOf(*state_, window_.Probe));
}

QRect TMainForm::FieldRect() const {
    return Router->ScreenRect({QPoint(0, 0), QSize(state_->FieldWidth, state_->FieldHeight)});
}

}  // namespace volnaris
