// The frame loop: every picture is made in DrawTimer, animated or still.
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "ClientArea.h"
#include "Damping.h"
#include "FieldRenderer.h"
#include "PhaseClock.h"
#include "PointProbe.h"
#include "Unit_mainwin.h"
#include "platform/CheckBox.h"
#include "platform/GraphicControl.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/ProgressBar.h"
#include "platform/TrackBar.h"
#include "sound/PointSound.h"

namespace volnaris {

void TMainForm::DrawTimer(QObject* Sender) {
    TSimulationState& s = *state_;
    if (s.SourceCount == 0) {
        RenderField(s);  // an empty table turns the whole picture gray
    } else {
        const bool animationFrame = Sender == Draw;
        if (animationFrame) {
            FrameRate.AnimationFrameStarting();
            AdvancePhase(s);
        } else {
            SetFpsCaption(TFrameRateMeter::StillCaption());
        }
        const double renderStart = services_.SteadyMs();
        RenderField(s);
        LastRenderMs_ = services_.SteadyMs() - renderStart;
        if (const std::optional<QString> caption = FrameRate.FrameRendered(animationFrame)) {
            SetFpsCaption(*caption);
        }
    }
    PrepareShownPicture();
    // Painted now, not at the next idle moment, so that every animation frame is seen.
    Client->repaint(FieldRect());
    PrgUpdate();
    if (Sender == Draw && CheckAnim->isChecked()) {
        Draw->start(Pacer.MsToNextFrame(services_.RefreshRate(this)));
    }
}

void TMainForm::DrawStill() {
    DrawTimer(ListBox);
}

const QImage& TMainForm::ShownPicture() const {
    return View() == TFieldView::Amplitude && !amplitudePicture_.isNull() ? amplitudePicture_
                                                                          : fieldPicture_;
}

QRect TMainForm::ShownPictureRect() const {
    return QRect(PaintBox->pos(), ShownPicture().size());
}

void TMainForm::FormPaint(QPainter& Canvas, const QRect& Dirty) {
    const QPoint origin = PaintBox->pos();
    const QImage& shown = ShownPicture();
    const QRect target = QRect(origin, shown.size()).intersected(Dirty);
    if (!target.isEmpty()) {
        Canvas.drawImage(target.topLeft(), shown, target.translated(-origin));
    }
    PaintSourceRings(Canvas);
}

void TMainForm::FormResize(QObject* Sender) {
    TSimulationState& s = *state_;
    s.FieldWidth = std::min(Client->width() - PaintBox->x(), MaxFieldWidth);
    s.FieldHeight = std::min(Client->height() - PaintBox->y(), MaxFieldHeight);
    PaintBox->resize(s.FieldWidth, s.FieldHeight);
    DrawTimer(Sender);
    CoolBar1->repaint();
}

void TMainForm::CheckAnimClick(QObject*) {
    if (CheckAnim->isChecked()) {
        Pacer.Start(services_.RefreshRate(this));
        Draw->start(0);
    } else {
        Draw->stop();
    }
    SetFpsCaption(TFrameRateMeter::StillCaption());
    CheckPhi();
    ShowShape();
}

void TMainForm::CheckPhi() {
    const bool enabled = state_->SourceCount != 0 && !CheckAnim->isChecked();
    BtnInc->setEnabled(enabled);
    BtnDec->setEnabled(enabled);
}

void TMainForm::BtnIncClick(QObject*) {
    StepPhaseForward(*state_);
    DrawStill();
}

void TMainForm::BtnDecClick(QObject*) {
    StepPhaseBack(*state_);
    DrawStill();
}

void TMainForm::TrackDeltaChange(QObject*) {
    SetDampingPosition(*state_, TrackDelta->value());
    UpdateSound();  // at once, not with the animation's next frame
    if (!CheckAnim->isChecked()) {
        DrawStill();
    }
}

void TMainForm::PrgUpdate() {
    const TProbeValues values = ProbeValues(*state_, ProbePoint);
    ProgressAll->SetPosition(values.All);
    ProgressSel->SetPosition(values.Sel);
    UpdateExplorer();
    UpdateSound();
}

void TMainForm::UpdateSound() {
    PointSound_->Follow(SoundSceneOf(*state_, ProbePoint));
}

QRect TMainForm::FieldRect() const {
    return {PaintBox->pos(), QSize(state_->FieldWidth, state_->FieldHeight)};
}

void TMainForm::SetFpsCaption(const QString& caption) {
    LabelFPS->SetCaption(caption);
}

}  // namespace volnaris
