/*
 * Builds the editor's two groups of controls, turns the input fields into a TSource and back, and
 * lists the sources of a state. Positions, ranges and hints come from the layout table, looked up
 * by control name. The start frame and the pulse's periods have no input field here: they wait in
 * start_ until Read adds them to the source. Clicks and coordinate changes go out as signals, so
 * the owner changes the table and then calls ShowList. Slots count from 1 while list rows count
 * from 0.
 */
#include "panels/SourceEditor.h"

#include <QGroupBox>
#include <QListWidgetItem>
#include <QPushButton>

#include "panels/MakeControl.h"
#include "platform/Edit.h"
#include "platform/ListBox.h"
#include "platform/StrToInt.h"
#include "platform/UpDown.h"

namespace volnaris {

// A source at 10, 20 with Len 30, Amp 5, Phi 90, Start 40 and Periods 3 gives "(10;20) λ=30 h=5
// Δφ=90 t₀=40 N=3". The int{} casts hand the narrow fields over as the type %d reads.
QString SourceLine(const TSource& source) {
    return QString::asprintf("(%d;%d) λ=%d h=%d Δφ=%d", source.X, source.Y, int{source.Len},
                             int{source.Amp}, int{source.Phi}) +
           StartMarks(StartFieldsOf(source));
}

// With the range 1..100 and the fallback 20, "250" is replaced by "20" and 20 is returned. The
// fallback itself is not checked against the range, and writing it fires the edit's Change.
std::int32_t ReadEditValue(platform::TEdit* edit, std::int32_t fallback, std::int32_t min,
                           std::int32_t max) {
    std::int32_t value = 0;
    if (platform::TryStrToInt(edit->text(), value) && value >= min && value <= max) {
        return value;
    }
    edit->setText(QString::number(fallback));
    return fallback;
}

// The controls must exist before the connections, which use their pointers.
TSourceEditor::TSourceEditor(QWidget* client) : QObject(client) {
    CreateEditors(client);
    CreateList(client);
    connect(ButtonAdd, &QPushButton::clicked, this, &TSourceEditor::AddClicked);
    connect(ButtonEdit, &QPushButton::clicked, this, &TSourceEditor::EditClicked);
    connect(ButtonDel, &QPushButton::clicked, this, &TSourceEditor::DeleteClicked);
    connect(ButtonStart, &QPushButton::clicked, this, &TSourceEditor::StartClicked);
    connect(ListBox, &platform::TListBox::Click, this,
            [this] { emit ListClicked(SelectedSlot()); });
    // Connected only after CreateEditors has put the first values in, so filling the fields at
    // construction emits no CoordinatesEdited.
    for (platform::TEdit* edit : {EditX, EditY}) {
        connect(edit, &platform::TEdit::Change, this,
                [this] { emit CoordinatesEdited(Coordinates()); });
    }
}

void TSourceEditor::CreateEditors(QWidget* client) {
    GroupAdd = MakeControl<QGroupBox>(client, "GroupAdd");
    LabelCoord = MakeControl<platform::TLabel>(client, "LabelCoord");
    LabelX = MakeControl<platform::TLabel>(client, "LabelX");
    EditX = MakeControl<platform::TEdit>(client, "EditX");
    UpDownX = MakeControl<platform::TUpDown>(client, "UpDownX");
    LabelY = MakeControl<platform::TLabel>(client, "LabelY");
    EditY = MakeControl<platform::TEdit>(client, "EditY");
    UpDownY = MakeControl<platform::TUpDown>(client, "UpDownY");
    Bevel1 = MakeControl<QFrame>(client, "Bevel1");
    LabelLen = MakeControl<platform::TLabel>(client, "LabelLen");
    EditLen = MakeControl<platform::TEdit>(client, "EditLen");
    UpDownLen = MakeControl<platform::TUpDown>(client, "UpDownLen");
    Bevel2 = MakeControl<QFrame>(client, "Bevel2");
    LabelAmp = MakeControl<platform::TLabel>(client, "LabelAmp");
    EditAmp = MakeControl<platform::TEdit>(client, "EditAmp");
    UpDownAmp = MakeControl<platform::TUpDown>(client, "UpDownAmp");
    Bevel3 = MakeControl<QFrame>(client, "Bevel3");
    LabelDPhi = MakeControl<platform::TLabel>(client, "LabelDPhi");
    EditPhi = MakeControl<platform::TEdit>(client, "EditPhi");
    UpDownPhi = MakeControl<platform::TUpDown>(client, "UpDownPhi");
    ButtonStart = MakeControl<QPushButton>(client, "ButtonStart");
    ButtonAdd = MakeControl<QPushButton>(client, "ButtonAdd");
    ButtonEdit = MakeControl<QPushButton>(client, "ButtonEdit");

    for (QFrame* bevel : {Bevel1, Bevel2, Bevel3}) {
        bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    }
    // Runs once every edit exists, because each up-down finds its edit by the layout's Buddy name
    // among the children of client. That name must belong to a TEdit there, as the pointer is used
    // at once.
    for (platform::TUpDown* upDown : {UpDownX, UpDownY, UpDownLen, UpDownAmp, UpDownPhi}) {
        const TControlLayout& layout = ControlLayout(upDown->objectName().toStdString());
        auto* buddy = client->findChild<platform::TEdit*>(Text(layout.Buddy));
        const TControlLayout& edit = ControlLayout(layout.Buddy);
        buddy->SetDigitsOnly(edit.DigitsOnly);
        // A MaxLength of 0 means the layout sets no limit; passing it on would leave room for no
        // text.
        if (edit.MaxLength > 0) {
            buddy->setMaxLength(edit.MaxLength);
        }
        upDown->SetRange(layout.Min, layout.Max);
        upDown->SetPosition(layout.Position);
        upDown->SetBuddy(buddy);
    }
    GroupAdd->setAutoFillBackground(true);
}

void TSourceEditor::CreateList(QWidget* client) {
    GroupList = MakeControl<QGroupBox>(client, "GroupList");
    ListBox = MakeControl<platform::TListBox>(client, "ListBox");
    ButtonDel = MakeControl<QPushButton>(client, "ButtonDel");
    ListBox->SetItemHeight(platform::Scaled(ControlLayout("ListBox").ItemHeight));
    SetGlyph(ButtonDel);
    GroupList->setAutoFillBackground(true);
}

TSource TSourceEditor::Read(int fieldWidth, int fieldHeight) {
    // A field that does not read falls back to where Reset puts it.
    TSource source;
    source.X = ReadEditValue(EditX, fieldWidth / 2, CoordinateRange.Min, CoordinateRange.Max);
    source.Y = ReadEditValue(EditY, fieldHeight / 2, CoordinateRange.Min, CoordinateRange.Max);
    // The fallback is the layout's start position, not the up-down's current one, so a bad entry
    // does not bring back an earlier value.
    const auto start = [](const platform::TUpDown* upDown) {
        return ControlLayout(upDown->objectName().toStdString()).Position;
    };
    // The range check comes before the cast, so the value survives it as long as the layout keeps
    // this up-down within -128..127.
    source.Len = static_cast<std::int8_t>(
        ReadEditValue(EditLen, start(UpDownLen), UpDownLen->Min(), UpDownLen->Max()));
    source.Amp = static_cast<std::int8_t>(
        ReadEditValue(EditAmp, start(UpDownAmp), UpDownAmp->Min(), UpDownAmp->Max()));
    source.Phi = static_cast<std::int16_t>(
        ReadEditValue(EditPhi, start(UpDownPhi), UpDownPhi->Min(), UpDownPhi->Max()));
    // These two were checked when they were set, not here; they come from the last SetStartFields,
    // ShowSource or Reset.
    source.Start = start_.Start;
    source.Periods = start_.Periods;
    return source;
}

void TSourceEditor::SetStartFields(const TStartFields& fields) {
    start_ = fields;
    // The button stands out while a source would not simply always run; its hint says how.
    const bool timed = fields != TStartFields{};
    QFont font = ButtonStart->font();
    font.setBold(timed);
    ButtonStart->setFont(font);
    // The hint is built anew from the layout each time, so sentences from earlier calls do not
    // pile up.
    const QString hint = Text(ControlLayout("ButtonStart").Hint);
    ButtonStart->setToolTip(timed ? hint + QStringLiteral("\n") + StartSentence(fields) : hint);
}

// Asks the up-downs instead of calling ReadEditValue, which would overwrite a half-typed number on
// each keystroke.
QPoint TSourceEditor::Coordinates() {
    return {UpDownX->Position(), UpDownY->Position()};
}

void TSourceEditor::ShowCoordinates(QPoint point) {
    UpDownX->SetPosition(point.x());
    UpDownY->SetPosition(point.y());
}

void TSourceEditor::ShowSource(const TSource& source) {
    ShowCoordinates({source.X, source.Y});
    UpDownLen->SetPosition(source.Len);
    UpDownAmp->SetPosition(source.Amp);
    UpDownPhi->SetPosition(source.Phi);
    // Without this, a later Read would give the shown source the start fields of the one before
    // it.
    SetStartFields(StartFieldsOf(source));
}

void TSourceEditor::Reset(int fieldWidth, int fieldHeight) {
    ShowCoordinates({fieldWidth / 2, fieldHeight / 2});
    for (platform::TUpDown* upDown : {UpDownLen, UpDownAmp, UpDownPhi}) {
        upDown->SetPosition(ControlLayout(upDown->objectName().toStdString()).Position);
    }
    SetStartFields({});
}

void TSourceEditor::ShowList(const TSimulationState& state) {
    ListBox->Clear();
    // Slot k becomes row k - 1, so the lines must be added in slot order with none skipped;
    // SelectedSlot and SelectSlot rely on it.
    for (int k = 1; k <= state.SourceCount; ++k) {
        ListBox->AddLine(SourceLine(state.Sources[k]));
        // The marks at a line's end may be cut off by the list's width; the hint says them whole.
        ListBox->item(k - 1)->setToolTip(StartSentence(StartFieldsOf(state.Sources[k])));
    }
    EnableEditing(state.SourceCount != 0);
}

// Row 2 gives slot 3. The loop does not stop at the first hit, so with several selected rows the
// last one would count.
int TSourceEditor::SelectedSlot() const {
    int slot = -1;
    for (int i = 0; i < ListBox->count(); ++i) {
        if (ListBox->item(i)->isSelected()) {
            slot = i + 1;
        }
    }
    return slot;
}

void TSourceEditor::SelectSlot(int slot) {
    ListBox->SetItemIndex(slot - 1);
}

void TSourceEditor::EnableEditing(bool any) {
    ButtonEdit->setEnabled(any);
    ButtonDel->setEnabled(any);
}

}  // namespace volnaris
