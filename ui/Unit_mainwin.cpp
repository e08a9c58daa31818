#include "Unit_mainwin.h"

#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

#include "ClientArea.h"
#include "FieldPicture.h"
#include "LayoutText.h"
#include "MainFormLayout.h"
#include "ToolWindowMemory.h"
#include "panels/AnimationPanel.h"
#include "panels/MakeControl.h"
#include "panels/ProbePanel.h"
#include "panels/SourceEditor.h"
#include "platform/FieldCursor.h"
#include "platform/FormFont.h"
#include "platform/Glyphs.h"
#include "platform/GraphicControl.h"
#include "platform/OpenDialog.h"
#include "platform/SaveDialog.h"
#include "sound/PointSound.h"
#include "tools/FieldRouter.h"

namespace volnaris {
namespace {

using platform::Scaled;

/** The window state as the layout starts it. */
TWindowState StartWindowState() {
    TWindowState window;
    window.DampingPosition = ControlLayout("TrackDelta").Position;
    window.MarkerPoint = {ControlLayout("UpDownX").Position, ControlLayout("UpDownY").Position};
    window.View = TMenuItem("NViewAmplitude").Layout().Checked ? TFieldView::Amplitude
                                                               : TFieldView::Displacement;
    window.ShowSources = TMenuItem("NShowSources").Layout().Checked;
    window.Marker = TMenuItem("NNo").Layout().Checked ? TMarkerMode::Never : TMarkerMode::WhenStill;
    return window;
}

}  // namespace

TMainForm::TMainForm(TFormServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      state_(std::make_unique<TSimulationState>()),
      window_(StartWindowState()),
      picture_(std::make_unique<TFieldPicture>(*state_)),
      frameRate_(services_.Now),
      pacer_(services_.SteadyMs),
      Dlg(std::make_unique<platform::TSaveDialog>(services_.RunSaveDialog)),
      openSceneDialog_(std::make_unique<platform::TOpenDialog>(services_.RunOpenDialog)),
      saveSceneDialog_(std::make_unique<platform::TSaveDialog>(services_.RunSaveDialog)) {
    const TFormLayout& form = FormLayout();
    setWindowTitle(Text(form.Caption));
    setWindowIcon(platform::MainIcon());
    setFont(platform::FormFont(form.FontHeight));

    client_ = new TClientArea(this);
    client_->setMinimumSize(Scaled(form.ClientWidth), Scaled(form.ClientHeight));
    setCentralWidget(client_);

    // Creation order is stacking order: the field and its marker lie under everything else.
    CreateField();
    editor_ = new TSourceEditor(client_);
    animation_ = new TAnimationPanel(client_);
    probe_ = new TProbePanel(client_);
    client_->AlignBottom = animation_->Strip();
    Draw = new QTimer(this);
    Draw->setObjectName(QStringLiteral("Draw"));
    Draw->setInterval(form.TimerInterval);
    Draw->setTimerType(Qt::PreciseTimer);
    // The interval asked for is below any screen's refresh period, which the system raises it
    // to: each tick arms the next one for the next refresh of the window's screen.
    Draw->setSingleShot(true);

    toolMemory_ = new TToolWindowMemory(this, services_.StoreToolPlace);
    CreateMenu();
    CreateFileCommands();
    CreateTools();
    pointSound_ = new TPointSound(Action("NListen"), this,
                                  {.HaveOutput = {}, .ShowMessage = services_.ShowMessage});
    if (QWidget* last = SetTabOrder(client_)) {
        // The field is reached last, and the window starts where it did before the field took
        // the focus at all.
        QWidget* first = PaintBox->nextInFocusChain();
        while (first != PaintBox && !(first->focusPolicy() & Qt::TabFocus)) {
            first = first->nextInFocusChain();
        }
        QWidget::setTabOrder(last, PaintBox);
        first->setFocus();
    }
    ConnectHandlers();
    ConnectMenu();
    ConnectTimeMenu();
    // F10 opens the menu bar, as in other desktop programs.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
    FormCreate();

    resize(Scaled(form.ClientWidth), menuBar()->sizeHint().height() + Scaled(form.ClientHeight));
}

TMainForm::~TMainForm() {
    // The field loses the focus while QWidget deletes the children, after this object is gone.
    disconnect(PaintBox, nullptr, this, nullptr);
}

void TMainForm::CreateField() {
    PaintBox = MakeControl<platform::TGraphicControl>(client_, "PaintBox");
    Shape = MakeControl<platform::TShape>(client_, "Shape");
    PaintBox->setMouseTracking(true);
    // The pointer resting on the marker is over the field all the same: the probe follows it.
    Shape->setMouseTracking(true);
    // Tab reaches the field for its arrow keys; a click leaves the focus where it was.
    PaintBox->setFocusPolicy(Qt::TabFocus);
    router_ = new TFieldRouter(PaintBox, Shape, this);
}

void TMainForm::ConnectHandlers() {
    client_->OnPaint = [this](QPainter& canvas, const QRect& dirty) { FormPaint(canvas, dirty); };
    client_->PaintedArea = [this] { return ShownPictureRect(); };
    client_->OnResize = [this] { FormResize(); };
    router_->OnHover = [this](QPoint point) {
        PaintBoxMouseMove(PaintBox, {}, point.x(), point.y());
    };
    router_->OnClick = [this](QPoint point) { PaintBoxClick(point); };
    connect(PaintBox, &platform::TGraphicControl::KeyDown, this, &TMainForm::PaintBoxKeyDown);
    connect(PaintBox, &platform::TGraphicControl::FocusChanged, this,
            [this] { client_->update(FieldRect()); });

    connect(Draw, &QTimer::timeout, this, [this] { DrawTimer(TFrameKind::Advance); });
    connect(animation_, &TAnimationPanel::AnimateClicked, this, &TMainForm::CheckAnimClick);
    connect(animation_, &TAnimationPanel::StepForwardClicked, this, &TMainForm::BtnIncClick);
    connect(animation_, &TAnimationPanel::StepBackClicked, this, &TMainForm::BtnDecClick);
    connect(animation_, &TAnimationPanel::DampingChanged, this, &TMainForm::TrackDeltaChange);
    connect(editor_, &TSourceEditor::AddClicked, this, &TMainForm::ButtonAddClick);
    connect(editor_, &TSourceEditor::EditClicked, this, &TMainForm::ButtonEditClick);
    connect(editor_, &TSourceEditor::DeleteClicked, this, &TMainForm::ButtonDelClick);
    connect(editor_, &TSourceEditor::StartClicked, this, &TMainForm::ButtonStartClick);
    connect(editor_, &TSourceEditor::ListClicked, this, &TMainForm::ListBoxClick);
    connect(editor_, &TSourceEditor::CoordinatesEdited, this, &TMainForm::EditChange);
}

void TMainForm::FormCreate() {
    const QCursor fieldCursor = platform::FieldCursor();
    PaintBox->setCursor(fieldCursor);
    Shape->setCursor(fieldCursor);
    // No decimal separator to set: QString::number and asprintf always write a point.
    window_.Probe = {0, 0};
    // The marker starts on the point the coordinate fields hold.
    PlaceShape();
}

void TMainForm::Say(std::string_view caption, const QString& text) {
    services_.ShowMessage(this, Text(caption), text);
}

}  // namespace volnaris
