// Building the window's controls from the layout data, group by group.
#include <QAbstractButton>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <type_traits>

#include "ClientArea.h"
#include "LayoutText.h"
#include "Unit_mainwin.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/Glyphs.h"
#include "platform/GraphicControl.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/ProgressBar.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"

namespace volnaris {
namespace {

using platform::Scaled;

// Tries the widget kinds one after another, because these Qt and platform classes share no common
// call for their text; an edit takes the caption as its first contents. A widget of any other kind
// falls through without a caption, so a new captioned kind needs a branch here.
void SetCaption(QWidget* widget, const QString& caption) {
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(caption);
    } else if (auto* label = qobject_cast<platform::TLabel*>(widget)) {
        label->SetCaption(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(caption);
    } else if (auto* edit = qobject_cast<platform::TEdit*>(widget)) {
        edit->setText(caption);
    }
}

// Paused bars are drawn yellow on the system the layout comes from.
void ShowAsPaused(QProgressBar* bar) {
    // Works on a copy of the bar's palette and replaces only the Highlight role, so the other
    // colours stay as the bar had them.
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Highlight, QColor(0xDA, 0xCB, 0x26));
    bar->setPalette(palette);
}

// Finds the layout entry again by the button's object name, so it can only be called after Make
// has set that name. The icon size goes through the same scaling as other layout sizes.
void SetGlyph(QPushButton* button) {
    const TControlLayout& layout = ControlLayout(button->objectName().toStdString());
    button->setIcon(platform::Glyph(Text(layout.Glyph)));
    button->setIconSize(QSize(Scaled(layout.GlyphSize), Scaled(layout.GlyphSize)));
}

}  // namespace

// Creates one control, stores it in the given field and applies what all kinds have in common from
// its layout entry. Settings that belong to one kind, such as ranges and frame styles, are left to
// the Create methods, which run them once Make has returned.
template <typename T>
void TMainForm::Make(T*& field, std::string_view name) {
    const TControlLayout& layout = ControlLayout(name);
    // A control with no Parent sits directly on the client area. Otherwise the parent is searched
    // for by object name, so it must have been made already: findChild gives null for a name that
    // does not exist yet.
    QWidget* parent =
        layout.Parent.empty() ? Client : Client->findChild<QWidget*>(Text(layout.Parent));
    field = new T(parent);
    // Later lookups of parents, buddies and layout entries all go by this name.
    field->setObjectName(Text(name));
    field->setGeometry(ScaledBounds(layout.Bounds));
    // Zero means the layout asks for no font of its own, and the control keeps the one it
    // inherits.
    if (layout.FontHeight != 0) {
        field->setFont(platform::FormFont(layout.FontHeight));
    }
    // Chosen at compile time, since the other control types need not have these calls. A wrapping
    // label does not size itself to its text, and one that sizes itself does not wrap.
    if constexpr (std::is_same_v<T, platform::TLabel>) {
        field->SetAutoSize(!layout.WordWrap);
        field->setWordWrap(layout.WordWrap);
    }
    if (!layout.Caption.empty()) {
        SetCaption(field, Text(layout.Caption));
    }
    if (!layout.Hint.empty()) {
        field->setToolTip(Text(layout.Hint));
        field->setToolTipDuration(FormLayout().HintHidePause);
    }
    field->setEnabled(layout.Enabled);
}

void TMainForm::CreateControls() {
    // Creation order is stacking order: the field and its marker lie under everything else.
    CreateField();
    CreateSourceEditors();
    CreateSourceList();
    CreateBottomStrip();
    CreateProbePanel();
    CreateDampingGroup();
    CreateFrameStepGroup();
    CreateTimer();
    // A Qt child widget shows its parent's background unless it fills its own, so the picture
    // painted on the client area would otherwise show through the groups. The loop reads the
    // pointers, so it has to follow the methods that create them.
    for (QGroupBox* group : {GroupAdd, GroupList, GroupLevel, GroupDamp, GroupTime}) {
        group->setAutoFillBackground(true);
    }
}

void TMainForm::CreateField() {
    Make(PaintBox, "PaintBox");
    Make(Shape, "Shape");
    // Without tracking, Qt reports mouse moves only while a button is held down.
    PaintBox->setMouseTracking(true);
}

void TMainForm::CreateSourceEditors() {
    Make(GroupAdd, "GroupAdd");
    Make(LabelCoord, "LabelCoord");
    Make(LabelX, "LabelX");
    Make(EditX, "EditX");
    Make(UpDownX, "UpDownX");
    Make(LabelY, "LabelY");
    Make(EditY, "EditY");
    Make(UpDownY, "UpDownY");
    Make(Bevel1, "Bevel1");
    Make(LabelLen, "LabelLen");
    Make(EditLen, "EditLen");
    Make(UpDownLen, "UpDownLen");
    Make(Bevel2, "Bevel2");
    Make(LabelAmp, "LabelAmp");
    Make(EditAmp, "EditAmp");
    Make(UpDownAmp, "UpDownAmp");
    Make(Bevel3, "Bevel3");
    Make(LabelDPhi, "LabelDPhi");
    Make(EditPhi, "EditPhi");
    Make(UpDownPhi, "UpDownPhi");
    Make(ButtonAdd, "ButtonAdd");
    Make(ButtonEdit, "ButtonEdit");

    for (QFrame* bevel : {Bevel1, Bevel2, Bevel3}) {
        bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    }
    // Connects each up-down to its edit field in a second pass, when all the controls exist. The
    // limits on typing come from the edit's own entry, the range and starting position from the
    // up-down's.
    for (platform::TUpDown* upDown : {UpDownX, UpDownY, UpDownLen, UpDownAmp, UpDownPhi}) {
        const TControlLayout& layout = ControlLayout(upDown->objectName().toStdString());
        // The result is used straight away, so Buddy in the layout must name a TEdit made above.
        auto* buddy = Client->findChild<platform::TEdit*>(Text(layout.Buddy));
        const TControlLayout& edit = ControlLayout(layout.Buddy);
        buddy->SetDigitsOnly(edit.DigitsOnly);
        // Zero stands for no limit of its own; passed on as a length, it would leave a field that
        // accepts no text.
        if (edit.MaxLength > 0) {
            buddy->setMaxLength(edit.MaxLength);
        }
        upDown->SetRange(layout.Min, layout.Max);
        upDown->SetPosition(layout.Position);
        upDown->SetBuddy(buddy);
    }
}

void TMainForm::CreateSourceList() {
    Make(GroupList, "GroupList");
    Make(ListBox, "ListBox");
    Make(ButtonDel, "ButtonDel");
    ListBox->SetItemHeight(Scaled(ControlLayout("ListBox").ItemHeight));
    SetGlyph(ButtonDel);
}

void TMainForm::CreateBottomStrip() {
    Make(CoolBar1, "CoolBar1");
    Make(CheckAnim, "CheckAnim");
    Make(LabelFPS, "LabelFPS");
    CoolBar1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    CoolBar1->setAutoFillBackground(true);
    Client->AlignBottom = CoolBar1;
}

void TMainForm::CreateProbePanel() {
    Make(GroupLevel, "GroupLevel");
    Make(LabelPos, "LabelPos");
    Make(LabelSum, "LabelSum");
    Make(LabelSel, "LabelSel");
    Make(ProgressAll, "ProgressAll");
    Make(ProgressSel, "ProgressSel");
    Make(LabelMax, "LabelMax");
    Make(Label0, "Label0");
    Make(LabelMin, "LabelMin");

    LabelPos->setAutoFillBackground(true);
    for (QProgressBar* bar : {ProgressAll, ProgressSel}) {
        const TControlLayout& layout = ControlLayout(bar->objectName().toStdString());
        bar->setOrientation(Qt::Vertical);
        // The range comes before the value because QProgressBar ignores a value outside the range
        // in force.
        bar->setRange(layout.Min, layout.Max);
        bar->setValue(0);
        bar->setTextVisible(false);
        ShowAsPaused(bar);
    }
}

void TMainForm::CreateDampingGroup() {
    Make(GroupDamp, "GroupDamp");
    Make(LabelDelta, "LabelDelta");
    Make(TrackDelta, "TrackDelta");
    Make(LabelD, "LabelD");

    const TControlLayout& track = ControlLayout("TrackDelta");
    TrackDelta->setOrientation(Qt::Horizontal);
    // A Qt slider clips its value to the current range, and the default range ends at 99. Set
    // before the range, a Position of 150, say, would be cut to 99.
    TrackDelta->setRange(track.Min, track.Max);
    TrackDelta->setValue(track.Position);
    TrackDelta->setTickPosition(QSlider::TicksBelow);
    TrackDelta->setTickInterval(track.TickInterval);
    TrackDelta->setPageStep(track.PageStep);
    TrackDelta->setFocusPolicy(Qt::StrongFocus);
}

void TMainForm::CreateFrameStepGroup() {
    Make(GroupTime, "GroupTime");
    Make(BtnDec, "BtnDec");
    Make(BtnInc, "BtnInc");
    SetGlyph(BtnDec);
    SetGlyph(BtnInc);
}

void TMainForm::CreateTimer() {
    Draw = new QTimer(this);
    Draw->setObjectName(QStringLiteral("Draw"));
    // Nothing is started here. CheckAnimClick and DrawTimer pass their own delay to start, which
    // replaces this interval.
    Draw->setInterval(FormLayout().TimerInterval);
    // Qt's default coarse timer may be off by about five percent, which would make the frames
    // uneven.
    Draw->setTimerType(Qt::PreciseTimer);
    // The interval asked for is below any screen's refresh period, which the system raises it
    // to: each tick arms the next one for the next refresh of the window's screen.
    Draw->setSingleShot(true);
}

}  // namespace volnaris
