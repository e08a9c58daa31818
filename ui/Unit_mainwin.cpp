#include "Unit_mainwin.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <map>
#include <tuple>
#include <type_traits>
#include <vector>

#include "ClientArea.h"
#include "MainFormLayout.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/FieldCursor.h"
#include "platform/FormFont.h"
#include "platform/Glyphs.h"
#include "platform/GraphicControl.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/UpDown.h"

namespace volnaris {
namespace {

using platform::Scaled;

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QRect ScaledBounds(const TBounds& b) {
    return {Scaled(b.Left), Scaled(b.Top), Scaled(b.Width), Scaled(b.Height)};
}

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
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Highlight, QColor(0xDA, 0xCB, 0x26));
    bar->setPalette(palette);
}

}  // namespace

TMainForm::TMainForm(TFormServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      state_(std::make_unique<TSimulationState>()),
      Dlg(std::make_unique<platform::TSaveDialog>(services_.RunSaveDialog)) {
    const TFormLayout& form = FormLayout();
    setWindowTitle(Text(form.Caption));
    setWindowIcon(platform::MainIcon());
    setFont(platform::FormFont(form.FontHeight));

    Client = new TClientArea(this);
    Client->setMinimumSize(Scaled(form.ClientWidth), Scaled(form.ClientHeight));
    setCentralWidget(Client);

    CreateControls();
    CreateMenu();
    SetTabOrder();
    ConnectHandlers();
    FormCreate(this);

    resize(Scaled(form.ClientWidth), menuBar()->sizeHint().height() + Scaled(form.ClientHeight));
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateControls() {
    std::map<std::string_view, QWidget*> made;
    auto make = [&]<typename T>(T*& field, std::string_view name) {
        const TControlLayout& layout = ControlLayout(name);
        QWidget* parent = layout.Parent.empty() ? Client : made.at(layout.Parent);
        field = new T(parent);
        field->setObjectName(Text(name));
        field->setGeometry(ScaledBounds(layout.Bounds));
        if (layout.FontHeight != 0) {
            field->setFont(platform::FormFont(layout.FontHeight));
        }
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
        made[name] = field;
    };

    make(PaintBox, "PaintBox");
    make(Shape, "Shape");

    make(GroupAdd, "GroupAdd");
    make(LabelCoord, "LabelCoord");
    make(LabelX, "LabelX");
    make(EditX, "EditX");
    make(UpDownX, "UpDownX");
    make(LabelY, "LabelY");
    make(EditY, "EditY");
    make(UpDownY, "UpDownY");
    make(Bevel1, "Bevel1");
    make(LabelLen, "LabelLen");
    make(EditLen, "EditLen");
    make(UpDownLen, "UpDownLen");
    make(Bevel2, "Bevel2");
    make(LabelAmp, "LabelAmp");
    make(EditAmp, "EditAmp");
    make(UpDownAmp, "UpDownAmp");
    make(Bevel3, "Bevel3");
    make(LabelDPhi, "LabelDPhi");
    make(EditPhi, "EditPhi");
    make(UpDownPhi, "UpDownPhi");
    make(ButtonAdd, "ButtonAdd");
    make(ButtonEdit, "ButtonEdit");

    make(GroupList, "GroupList");
    make(ListBox, "ListBox");
    make(ButtonDel, "ButtonDel");

    make(CoolBar1, "CoolBar1");
    make(CheckAnim, "CheckAnim");
    make(LabelFPS, "LabelFPS");

    make(GroupLevel, "GroupLevel");
    make(LabelPos, "LabelPos");
    make(LabelSum, "LabelSum");
    make(LabelSel, "LabelSel");
    make(ProgressAll, "ProgressAll");
    make(ProgressSel, "ProgressSel");
    make(LabelMax, "LabelMax");
    make(Label0, "Label0");
    make(LabelMin, "LabelMin");

    make(GroupDamp, "GroupDamp");
    make(LabelDelta, "LabelDelta");
    make(TrackDelta, "TrackDelta");
    make(LabelD, "LabelD");

    make(GroupTime, "GroupTime");
    make(BtnDec, "BtnDec");
    make(BtnInc, "BtnInc");

    PaintBox->setMouseTracking(true);

    for (QGroupBox* group : {GroupAdd, GroupList, GroupLevel, GroupDamp, GroupTime}) {
        group->setAutoFillBackground(true);
    }
    CoolBar1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    CoolBar1->setAutoFillBackground(true);
    Client->AlignBottom = CoolBar1;

    for (QFrame* bevel : {Bevel1, Bevel2, Bevel3}) {
        bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    }

    for (platform::TUpDown* upDown : {UpDownX, UpDownY, UpDownLen, UpDownAmp, UpDownPhi}) {
        const TControlLayout& layout = ControlLayout(upDown->objectName().toStdString());
        auto* buddy = Client->findChild<platform::TEdit*>(Text(layout.Buddy));
        const TControlLayout& edit = ControlLayout(layout.Buddy);
        buddy->SetDigitsOnly(edit.DigitsOnly);
        if (edit.MaxLength > 0) {
            buddy->setMaxLength(edit.MaxLength);
        }
        upDown->SetRange(layout.Min, layout.Max);
        upDown->SetPosition(layout.Position);
        upDown->SetBuddy(buddy);
    }

    ListBox->SetItemHeight(Scaled(13));

    LabelPos->setAutoFillBackground(true);

    for (QProgressBar* bar : {ProgressAll, ProgressSel}) {
        const TControlLayout& layout = ControlLayout(bar->objectName().toStdString());
        bar->setOrientation(Qt::Vertical);
        bar->setRange(layout.Min, layout.Max);
        bar->setValue(0);
        bar->setTextVisible(false);
        ShowAsPaused(bar);
    }

    const TControlLayout& track = ControlLayout("TrackDelta");
    TrackDelta->setOrientation(Qt::Horizontal);
    TrackDelta->setRange(track.Min, track.Max);
    TrackDelta->setValue(track.Position);
    TrackDelta->setTickPosition(QSlider::TicksBelow);
    TrackDelta->setTickInterval(5);
    TrackDelta->setPageStep(5);
    TrackDelta->setFocusPolicy(Qt::StrongFocus);

    BtnInc->setIcon(platform::Glyph(QStringLiteral("BtnInc")));
    BtnDec->setIcon(platform::Glyph(QStringLiteral("BtnDec")));
    ButtonDel->setIcon(platform::Glyph(QStringLiteral("ButtonDel")));
    for (QPushButton* button : {BtnInc, BtnDec, ButtonDel}) {
        button->setIconSize(QSize(Scaled(16), Scaled(16)));
    }

    Draw = new QTimer(this);
    Draw->setObjectName(QStringLiteral("Draw"));
    Draw->setInterval(1);
    Draw->setTimerType(Qt::PreciseTimer);
}

void TMainForm::CreateMenu() {
    std::map<std::string_view, QMenu*> menus;
    std::map<std::string_view, QAction*> actions;
    for (const TMenuLayout& item : MenuLayouts()) {
        const QString caption = Text(item.Caption);
        QMenu* parent = item.Parent.empty() ? nullptr : menus.at(item.Parent);
        QAction* action = nullptr;
        switch (item.Kind) {
            case TMenuKind::Submenu: {
                QMenu* menu =
                    parent == nullptr ? menuBar()->addMenu(caption) : parent->addMenu(caption);
                menu->setObjectName(Text(item.Name));
                menus[item.Name] = menu;
                continue;
            }
            case TMenuKind::Separator:
                action = parent->addSeparator();
                break;
            case TMenuKind::Radio:
                action = parent->addAction(caption);
                action->setCheckable(true);
                action->setChecked(item.Checked);
                if (RadioGroup == nullptr) {
                    RadioGroup = new QActionGroup(this);
                    RadioGroup->setExclusive(true);
                }
                RadioGroup->addAction(action);
                break;
            case TMenuKind::Item:
                action = parent->addAction(caption);
                break;
        }
        action->setObjectName(Text(item.Name));
        if (!item.Shortcut.empty()) {
            action->setShortcut(QKeySequence(Text(item.Shortcut)));
        }
        actions[item.Name] = action;
    }
    N1 = menus.at("N1");
    N2 = menus.at("N2");
    N7 = menus.at("N7");
    N3 = menus.at("N3");
    NSave = actions.at("NSave");
    N5 = actions.at("N5");
    NExit = actions.at("NExit");
    NNo = actions.at("NNo");
    NAnim = actions.at("NAnim");
    NHelp = actions.at("NHelp");

    const TSaveDialogLayout& dialog = SaveDialogLayout();
    Dlg->Title = Text(dialog.Title);
    for (const std::string_view filter : dialog.Filters) {
        Dlg->Filters.append(Text(filter));
    }
}

void TMainForm::SetTabOrder() {
    // Focus moves through the group boxes in their order, and inside each in the controls' order.
    struct Stop {
        int groupOrder;
        int ownOrder;
        QWidget* widget;
    };
    std::vector<Stop> stops;
    for (const TControlLayout& layout : ControlLayouts()) {
        if (layout.Parent.empty() || layout.TabOrder < 0) {
            continue;
        }
        auto* widget = Client->findChild<QWidget*>(Text(layout.Name));
        if (widget->focusPolicy() & Qt::TabFocus) {
            stops.push_back({ControlLayout(layout.Parent).TabOrder, layout.TabOrder, widget});
        }
    }
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::tie(a.groupOrder, a.ownOrder) < std::tie(b.groupOrder, b.ownOrder);
    });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
    }
}

void TMainForm::ConnectHandlers() {
    Client->OnPaint = [this](QPainter& canvas, const QRect& dirty) { FormPaint(canvas, dirty); };
    Client->OnResize = [this] { FormResize(this); };

    connect(Draw, &QTimer::timeout, this, [this] { DrawTimer(Draw); });
    connect(CheckAnim, &platform::TCheckBox::Click, this, [this] { CheckAnimClick(CheckAnim); });
    connect(BtnInc, &QPushButton::clicked, this, [this] { BtnIncClick(BtnInc); });
    connect(BtnDec, &QPushButton::clicked, this, [this] { BtnDecClick(BtnDec); });
    connect(TrackDelta, &QSlider::valueChanged, this, [this] { TrackDeltaChange(TrackDelta); });
    connect(ButtonAdd, &QPushButton::clicked, this, [this] { ButtonAddClick(ButtonAdd); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(ButtonEdit); });
    connect(ButtonDel, &QPushButton::clicked, this, [this] { ButtonDelClick(ButtonDel); });
    connect(ListBox, &platform::TListBox::Click, this, [this] { GetSelected(ListBox); });
    connect(PaintBox, &platform::TGraphicControl::MouseMove, this,
            [this](Qt::KeyboardModifiers shift, int x, int y) {
                PaintBoxMouseMove(PaintBox, shift, x, y);
            });
    connect(PaintBox, &platform::TGraphicControl::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                PaintBoxMouseUp(PaintBox, button, shift, x, y);
            });
    connect(Shape, &platform::TGraphicControl::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                ShapeMouseUp(Shape, button, shift, x, y);
            });
    connect(EditX, &platform::TEdit::Change, this, [this] { EditChange(EditX); });
    connect(EditY, &platform::TEdit::Change, this, [this] { EditChange(EditY); });
    connect(NNo, &QAction::triggered, this, [this] { NAnimClick(NNo); });
    connect(NAnim, &QAction::triggered, this, [this] { NAnimClick(NAnim); });
    connect(NSave, &QAction::triggered, this, [this] { NSaveClick(NSave); });
    connect(NHelp, &QAction::triggered, this, [this] { NHelpClick(NHelp); });
    connect(NExit, &QAction::triggered, this, [this] { NExitClick(NExit); });
}

void TMainForm::FormCreate(QObject*) {
    state_->FieldImage.fill(128);
    fieldPicture_ =
        QImage(state_->FieldImage.data(), state_->FieldImage.width(), state_->FieldImage.height(),
               state_->FieldImage.width(), QImage::Format_Grayscale8);
    const QCursor fieldCursor = platform::FieldCursor();
    PaintBox->setCursor(fieldCursor);
    Shape->setCursor(fieldCursor);
    // No decimal separator to set: QString::number and asprintf always write a point.
    ProbePoint = {0, 0};
    // The marker starts on the point the coordinate fields hold.
    EditChange(EditX);
}

}  // namespace volnaris
