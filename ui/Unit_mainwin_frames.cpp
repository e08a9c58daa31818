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
#include "ProbeHistory.h"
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
    // The amplitude map has no time: while it is shown, an animation frame moves only what the
    // probe reads, and the frame itself is left unrendered.
    const bool mapOnly =
        animationFrame && window_.View == TFieldView::Amplitude && s.SourceCount != 0;
    const bool wasBehind = frameBehind_;
    if (s.SourceCount == 0) {
        RenderField(s);  // an empty table turns the whole picture gray
        frameBehind_ = false;
    } else {
        if (animationFrame) {
            frameRate_.AnimationFrameStarting();
            AdvancePhase(s);
        } else {
            animation_->SetFpsCaption(TFrameRateMeter::StillCaption());
        }
        if (!mapOnly) {
            const double renderStart = services_.SteadyMs();
            RenderField(s);
            lastRenderMs_ = services_.SteadyMs() - renderStart;
        }
        frameBehind_ = mapOnly;
        if (const std::optional<QString> caption = frameRate_.FrameRendered(animationFrame)) {
            animation_->SetFpsCaption(*caption);
        }
    }
    const bool mapChanged = picture_->Prepare(window_.View);
    if (!mapOnly || !wasBehind || mapChanged) {
        // Painted now, not at the next idle moment, so that every animation frame is seen.
        client_->repaint(FieldRect());
    }
    PrgUpdate();
    if (animationFrame && window_.Animating) {
        Draw->start(pacer_.MsToNextFrame(services_.RefreshRate(this), window_.RefreshesPerFrame));
    }
}

QRect TMainForm::ShownPictureRect() const {
    return router_->ScreenRect({QPoint(0, 0), picture_->Shown(window_.View).size()});
}

void TMainForm::FormPaint(QPainter& Canvas, const QRect& Dirty) {
    const QRect picture = ShownPictureRect();
    const QRect target = picture.intersected(Dirty);
    const int zoom = window_.FieldZoom;
    if (!target.isEmpty() && zoom == 1) {
        Canvas.drawImage(target.topLeft(), picture_->Shown(window_.View),
                         target.translated(-picture.topLeft()));
    } else if (!target.isEmpty()) {
        // The field pixels under the dirty part, each drawn as a square block: no smoothing.
        const QRect on = target.translated(-picture.topLeft());
        const QRect pixels(QPoint(on.left() / zoom, on.top() / zoom),
                           QPoint(on.right() / zoom, on.bottom() / zoom));
        Canvas.save();
        Canvas.setClipRect(target, Qt::IntersectClip);
        Canvas.drawImage(QRect(picture.topLeft() + pixels.topLeft() * zoom, pixels.size() * zoom),
                         picture_->Shown(window_.View), pixels);
        Canvas.restore();
    }
    router_->Paint(Canvas, QSize(state_->FieldWidth, state_->FieldHeight));
    if (PaintBox->hasFocus()) {
        // The focus frame: a dashed line that shows on light and dark waves alike.
        const QRect frame = FieldRect().adjusted(1, 1, -2, -2);
        Canvas.setPen(QPen(Qt::black, 1));
        Canvas.drawRect(frame);
        Canvas.setPen(QPen(Qt::white, 1, Qt::DashLine));
        Canvas.drawRect(frame);
    }
}

void TMainForm::FormResize() {
    TSimulationState& s = *state_;
    const int zoom = window_.FieldZoom;
    s.FieldWidth = std::min((client_->width() - PaintBox->x()) / zoom, MaxFieldWidth);
    s.FieldHeight = std::min((client_->height() - PaintBox->y()) / zoom, MaxFieldHeight);
    PaintBox->resize(s.FieldWidth * zoom, s.FieldHeight * zoom);
    DrawStill();
    animation_->Strip()->repaint();
}

void TMainForm::CheckAnimClick(bool on) {
    window_.Animating = on;
    if (on) {
        pacer_.Start(services_.RefreshRate(this), window_.RefreshesPerFrame);
        Draw->start(0);
    } else {
        Draw->stop();
        if (frameBehind_) {
            // The frame the animation stopped on, for the other view and the probe.
            DrawStill();
        }
    }
    animation_->SetFpsCaption(TFrameRateMeter::StillCaption());
    CheckPhi();
    ShowShape();
}

void TMainForm::StopAnimation() {
    if (window_.Animating) {
        CheckAnimClick(false);
        animation_->ShowAnimating(false);
    }
}

void TMainForm::CheckPhi() {
    animation_->AllowStepping(state_->SourceCount != 0 && !window_.Animating);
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
    if (window_.Animating) {
        UpdateSound();  // at once, not with the animation's next frame
    } else {
        DrawStill();  // which hands the sound the new damping with the probe
    }
}

void TMainForm::PrgUpdate() {
    probe_->ShowValues(frameBehind_ ? UnrenderedProbeValues(*state_, window_.Probe)
                                    : ProbeValues(*state_, window_.Probe));
    UpdateExplorer();
    UpdateScreenGraph();
    UpdateTime();
    UpdateSound();
}

void TMainForm::UpdateSound() {
    if (pointSound_ == nullptr) {  // a frame drawn while the window is still being made
        return;
    }
    pointSound_->Follow(SoundSceneOf(*state_, window_.Probe));
}

QRect TMainForm::FieldRect() const {
    return router_->ScreenRect({QPoint(0, 0), QSize(state_->FieldWidth, state_->FieldHeight)});
}

}  // namespace volnaris
