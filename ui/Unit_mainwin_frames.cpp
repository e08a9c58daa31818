// The frame loop: every picture is made in DrawTimer, animated or still.
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>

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

namespace volnaris {
namespace {

const QString StillFps = QStringLiteral("Fps = 0.0");

}  // namespace

void TMainForm::DrawTimer(QObject* Sender) {
    TSimulationState& s = *state_;
    if (s.SourceCount == 0) {
        RenderField(s);  // an empty table turns the whole picture gray
    } else {
        const bool animationFrame = Sender == Draw;
        if (animationFrame) {
            if (FrameParity) {
                FpsStart = services_.Now();
            }
            AdvancePhase(s);
        } else {
            SetFpsCaption(StillFps);
        }
        RenderField(s);
        if (animationFrame && !FrameParity) {
            const std::int64_t e = platform::MilliSecondsBetween(services_.Now(), FpsStart);
            if (e == 0) {
                SetFpsCaption(QStringLiteral("Fps = inf"));
            } else {
                const double rate = 1000.0 / static_cast<double>(e);
                const double shown = (rate + PrevFps) / 2;
                SetFpsCaption(e <= 100 ? QString::asprintf("Fps = %lld", std::llrint(shown))
                                       : QString::asprintf("Fps = %.1f", shown));
                PrevFps = rate;
            }
        }
        FrameParity = !FrameParity;
    }
    // Painted now, not at the next idle moment, so that every animation frame is seen.
    Client->repaint(FieldRect());
    PrgUpdate();
}

void TMainForm::FormPaint(QPainter& Canvas, const QRect& Dirty) {
    const QPoint origin = PaintBox->pos();
    const QRect target = QRect(origin, fieldPicture_.size()).intersected(Dirty);
    if (!target.isEmpty()) {
        Canvas.drawImage(target.topLeft(), fieldPicture_, target.translated(-origin));
    }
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
        Draw->start();
    } else {
        Draw->stop();
    }
    SetFpsCaption(StillFps);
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
    DrawTimer(ListBox);
}

void TMainForm::BtnDecClick(QObject*) {
    StepPhaseBack(*state_);
    DrawTimer(ListBox);
}

void TMainForm::TrackDeltaChange(QObject*) {
    SetDampingPosition(*state_, TrackDelta->value());
    if (!CheckAnim->isChecked()) {
        DrawTimer(ListBox);
    }
}

void TMainForm::PrgUpdate() {
    const TProbeValues values = ProbeValues(*state_, ProbePoint);
    ProgressAll->setValue(values.All);
    ProgressSel->setValue(values.Sel);
}

QRect TMainForm::FieldRect() const {
    return {PaintBox->pos(), QSize(state_->FieldWidth, state_->FieldHeight)};
}

void TMainForm::SetFpsCaption(const QString& caption) {
    LabelFPS->SetCaption(caption);
}

}  // namespace volnaris
