// Editing the source table: the input fields, the list and the three buttons.
#include <QListWidgetItem>
#include <QPushButton>

#include "CountAmplitude.h"
#include "SourceTable.h"
#include "Unit_mainwin.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/ListBox.h"
#include "platform/StrToInt.h"
#include "platform/UpDown.h"

namespace volnaris {
namespace {

constexpr std::int32_t DefaultLen = 12;
constexpr std::int32_t DefaultAmp = 10;
constexpr std::int32_t DefaultPhi = 0;

bool IsSlot(const TSimulationState& s, int k) {
    return k >= 1 && k <= s.SourceCount;
}

}  // namespace

QString SourceLine(const TSource& source) {
    return QString::asprintf("(%d;%d) λ=%d h=%d Δφ=%d", source.X, source.Y, int{source.Len},
                             int{source.Amp}, int{source.Phi});
}

std::int32_t TMainForm::ReadEditValue(platform::TEdit* Edit, std::int32_t fallback,
                                      std::int32_t min, std::int32_t max) {
    std::int32_t value = 0;
    if (platform::TryStrToInt(Edit->text(), value) && value >= min && value <= max) {
        return value;
    }
    Edit->setText(QString::number(fallback));
    return fallback;
}

TSource TMainForm::ReadSourceFields() {
    const TSimulationState& s = *state_;
    TSource source;
    source.X = ReadEditValue(EditX, s.FieldWidth / 2, CoordinateRange.Min, CoordinateRange.Max);
    source.Y = ReadEditValue(EditY, s.FieldHeight / 2, CoordinateRange.Min, CoordinateRange.Max);
    source.Len = static_cast<std::int8_t>(
        ReadEditValue(EditLen, DefaultLen, UpDownLen->Min(), UpDownLen->Max()));
    source.Amp = static_cast<std::int8_t>(
        ReadEditValue(EditAmp, DefaultAmp, UpDownAmp->Min(), UpDownAmp->Max()));
    source.Phi = static_cast<std::int16_t>(
        ReadEditValue(EditPhi, DefaultPhi, UpDownPhi->Min(), UpDownPhi->Max()));
    return source;
}

void TMainForm::ButtonAddClick(QObject*) {
    if (state_->SourceCount == MaxSources) {
        services_.ShowMessage(this, QStringLiteral("Ошибка, точка не добавлена"),
                              QStringLiteral("Вы и так уже добавили ") +
                                  QString::number(MaxSources) + QStringLiteral(" точек."));
        return;
    }
    AppendSource(*state_, ReadSourceFields());
    UpdateList();
    CheckPhi();
    CheckAnim->setEnabled(true);
}

void TMainForm::ButtonEditClick(QObject*) {
    // The list always keeps a line selected while sources exist; without one there is nothing to
    // edit.
    if (!IsSlot(*state_, state_->SelIndex)) {
        return;
    }
    const int slot = state_->SelIndex;
    StoreSource(*state_, slot, ReadSourceFields());
    UpdateList();
}

void TMainForm::ButtonDelClick(QObject*) {
    if (!IsSlot(*state_, state_->SelIndex)) {
        return;
    }
    TSimulationState& s = *state_;
    RemoveSource(s, s.SelIndex);
    const bool any = s.SourceCount != 0;
    ButtonEdit->setEnabled(any);
    ButtonDel->setEnabled(any);
    if (!any) {
        UpDownX->SetPosition(s.FieldWidth / 2);
        UpDownY->SetPosition(s.FieldHeight / 2);
        UpDownLen->SetPosition(DefaultLen);
        UpDownAmp->SetPosition(DefaultAmp);
        UpDownPhi->SetPosition(DefaultPhi);
        CheckAnim->SetChecked(false);
        CheckAnim->setEnabled(false);
    }
    UpdateList();
    CheckPhi();
}

void TMainForm::UpdateList() {
    TSimulationState& s = *state_;
    ListBox->Clear();
    for (int k = 1; k <= s.SourceCount; ++k) {
        ListBox->AddLine(SourceLine(s.Sources[k]));
    }
    if (s.SourceCount != 0) {
        ListBox->SetItemIndex(s.SourceCount - 1);
    }
    ButtonEdit->setEnabled(s.SourceCount != 0);
    ButtonDel->setEnabled(s.SourceCount != 0);
    CountAmplitude(s);
    GetSelected(ListBox);
    DrawStill();
}

void TMainForm::GetSelected(QObject*) {
    TSimulationState& s = *state_;
    s.SelIndex = -1;
    for (int i = 0; i < ListBox->count(); ++i) {
        if (ListBox->item(i)->isSelected()) {
            s.SelIndex = i + 1;
        }
    }
    if (s.SelIndex != -1) {
        const TSource source = s.Sources[s.SelIndex];
        ShapeUpdate(source.X, source.Y);
        UpDownLen->SetPosition(source.Len);
        UpDownAmp->SetPosition(source.Amp);
        UpDownPhi->SetPosition(source.Phi);
    }
}

}  // namespace volnaris
