// Editing the source table: the input fields with "Запуск…", the list and the three buttons.
#include "ClientArea.h"
#include "LayoutText.h"
#include "MainFormLayout.h"
#include "PhaseClock.h"
#include "SourceTable.h"
#include "Unit_mainwin.h"
#include "panels/AnimationPanel.h"
#include "panels/SourceEditor.h"
#include "panels/StartDialog.h"
#include "tools/FieldRouter.h"

namespace volnaris {
namespace {

bool IsSlot(const TSimulationState& s, int k) {
    return k >= 1 && k <= s.SourceCount;
}

}  // namespace

void TMainForm::ButtonAddClick() {
    if (state_->SourceCount == MaxSources) {
        Say(FormLayout().AddRefusedCaption, QStringLiteral("Вы и так уже добавили ") +
                                                QString::number(MaxSources) +
                                                QStringLiteral(" точек."));
        return;
    }
    AppendSource(*state_, editor_->Read(state_->FieldWidth, state_->FieldHeight));
    UpdateList();
    CheckPhi();
    animation_->AllowAnimation(true);
}

void TMainForm::ButtonEditClick() {
    // The list always keeps a line selected while sources exist; without one there is nothing to
    // edit.
    if (!IsSlot(*state_, state_->SelIndex)) {
        return;
    }
    const int slot = state_->SelIndex;
    StoreSource(*state_, slot, editor_->Read(state_->FieldWidth, state_->FieldHeight));
    UpdateList();
}

void TMainForm::ButtonStartClick() {
    if (startDialog_ == nullptr) {
        startDialog_ = new TStartDialog(this, [this](QWidget* owner, const QString& text) {
            services_.ShowMessage(owner, Text(FormLayout().ErrorCaption), text);
        });
        connect(startDialog_, &QDialog::accepted, this,
                [this] { editor_->SetStartFields(startDialog_->Fields()); });
    }
    // Like the other fields it only fills the editor: "Добавить" or "Изменить" takes it.
    startDialog_->Ask(editor_->StartFields(), FrameNumber(state_->Phase));
}

void TMainForm::ButtonDelClick() {
    if (!IsSlot(*state_, state_->SelIndex)) {
        return;
    }
    TSimulationState& s = *state_;
    RemoveSource(s, s.SelIndex);
    const bool any = s.SourceCount != 0;
    editor_->EnableEditing(any);
    if (!any) {
        editor_->Reset(s.FieldWidth, s.FieldHeight);
        StopAnimation();
        animation_->AllowAnimation(false);
    }
    UpdateList();
    CheckPhi();
}

void TMainForm::UpdateList() {
    TSimulationState& s = *state_;
    s.SelIndex = s.SourceCount != 0 ? s.SourceCount : -1;
    editor_->ShowList(s);
    GetSelected();
    DrawStill();
}

void TMainForm::GetSelected() {
    const TSimulationState& s = *state_;
    if (IsSlot(s, s.SelIndex)) {
        const TSource source = s.Sources[s.SelIndex];
        editor_->SelectSlot(s.SelIndex);
        editor_->ShowSource(source);
        ShapeUpdate(source.X, source.Y);
    }
}

void TMainForm::ListBoxClick(int slot) {
    state_->SelIndex = slot;
    SelectionChanged();
}

void TMainForm::SelectionChanged() {
    GetSelected();
    // The tools may mark the selected source; the explorer and the graph's scale go by it.
    if (router_->AnyShown()) {
        client_->update(FieldRect());
    }
    UpdateExplorer();
    UpdateScreenGraph();
    UpdateTime();
}

}  // namespace volnaris
