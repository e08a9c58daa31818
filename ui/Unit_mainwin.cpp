#include "Unit_mainwin.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <tuple>
#include <vector>

#include "ClientArea.h"
#include "LayoutText.h"
#include "MainFormLayout.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/FieldCursor.h"
#include "platform/FormFont.h"
#include "platform/Glyphs.h"
#include "platform/GraphicControl.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/SaveDialog.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"
#include "sound/PointSound.h"

namespace volnaris {

using platform::Scaled;

TMainForm::TMainForm(TFormServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      state_(std::make_unique<TSimulationState>()),
      FrameRate(services_.Now),
      Pacer(services_.SteadyMs),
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
    CreateSceneCommands();
    PointSound_ = new TPointSound(findChild<QAction*>(QStringLiteral("NListen")), this,
                                  {.HaveOutput = {}, .ShowMessage = services_.ShowMessage});
    SetTabOrder();
    ConnectHandlers();
    FormCreate(this);

    resize(Scaled(form.ClientWidth), menuBar()->sizeHint().height() + Scaled(form.ClientHeight));
}

TMainForm::~TMainForm() = default;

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
    Client->PaintedArea = [this] { return ShownPictureRect(); };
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
    ConnectViewHandlers();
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
