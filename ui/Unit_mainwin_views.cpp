// The "Вид" menu: the picture shown, the field's enlargement (the scene kept in view), the
// sources' rings, and the tool windows beside the field and where they open (the point explorer,
// the experiment's note).
#include <QFrame>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "ClientArea.h"
#include "FieldPicture.h"
#include "LayoutText.h"
#include "MainFormLayout.h"
#include "SceneInView.h"
#include "SourceTable.h"
#include "ToolWindowFrame.h"
#include "ToolWindowMemory.h"
#include "ToolWindowRoom.h"
#include "Unit_mainwin.h"
#include "explorer/PointExplorer.h"
#include "panels/AnimationPanel.h"
#include "panels/SourceEditor.h"
#include "platform/GraphicControl.h"
#include "tools/FieldRouter.h"
#include "tools/RulerTool.h"
#include "tools/ScreenLineTool.h"
#include "tools/WallTool.h"
#include "views/ExperimentNote.h"
#include "views/ScreenGraph.h"
#include "views/TimeWindow.h"

namespace volnaris {
namespace {

/** How often, and how many times, the window is looked at until it is on the screen. */
constexpr int ShownPollMs = 20;
constexpr int ShownPolls = 50;

/** `segment` moved by (dx, dy); nothing stays nothing. */
std::optional<TSegment> Moved(std::optional<TSegment> segment, int dx, int dy) {
    if (segment) {
        segment->X1 += dx;
        segment->X2 += dx;
        segment->Y1 += dy;
        segment->Y2 += dy;
    }
    return segment;
}

}  // namespace

GrayView TMainForm::ShownField() const {
    return picture_->Visible(window_.View);
}

void TMainForm::NViewClick(TFieldView view) {
    window_.View = view;
    // As with the damping slider: a running animation shows the change with its next tick.
    if (!window_.Animating) {
        DrawStill();
    }
}

void TMainForm::NZoomClick(int zoom) {
    if (zoom == window_.FieldZoom) {
        return;
    }
    const QSize before(state_->FieldWidth, state_->FieldHeight);
    window_.FieldZoom = zoom;
    router_->SetZoom(zoom);
    // The probe and the marker keep their field points; the field holds fewer or more of them.
    FormResize();
    KeepSceneInView(before);
    PlaceShape();
    client_->update();
}

void TMainForm::KeepSceneInView(QSize before) {
    const TSimulationState& s = *state_;
    const TScene scene = CurrentScene(0);
    const TViewShift shift =
        KeepInView(scene, before.width(), before.height(), s.FieldWidth, s.FieldHeight);
    if (shift.Dx != 0 || shift.Dy != 0) {
        MoveScene(shift.Dx, shift.Dy);
    }
    if (shift.AllFit) {
        return;
    }
    const std::optional<TExtent> extent = ExperimentExtent(scene);
    QString text = QStringLiteral(
                       "При увеличении ×%1 опыт больше поля: в поле %2 × %3 точек, "
                       "а опыту нужно %4 × %5.")
                       .arg(window_.FieldZoom)
                       .arg(s.FieldWidth)
                       .arg(s.FieldHeight)
                       .arg(extent->Width())
                       .arg(extent->Height());
    const bool line = scene.ScreenLine.has_value();
    const bool ruler = scene.Ruler.has_value();
    const QString segments = line && ruler ? QStringLiteral("«Экран» и линейка видны")
                             : line        ? QStringLiteral("«Экран» виден")
                                           : QStringLiteral("линейка видна");
    text += shift.SourcesFit
                ? QStringLiteral(" Источники стоят в середине поля, %1 не целиком.").arg(segments)
                : QStringLiteral(" Не все источники видны: выберите меньшее увеличение.");
    Say(FormLayout().Caption, text);
}

void TMainForm::MoveScene(int dx, int dy) {
    TSimulationState& s = *state_;
    const int selected = s.SelIndex;
    for (int slot = 1; slot <= s.SourceCount; ++slot) {
        TSource moved = s.Sources[slot];
        moved.X += dx;
        moved.Y += dy;
        StoreSource(s, slot, moved);
    }
    if (s.SourceCount != 0) {
        UpdateList();
        // The list selects its last line; the teacher's selection stays.
        if (selected >= 1 && selected != s.SelIndex) {
            s.SelIndex = selected;
            GetSelected();
        }
    }
    screenLine_->SetSegment(Moved(screenLine_->Segment(), dx, dy));
    ruler_->SetSegment(Moved(ruler_->Segment(), dx, dy));
    wall_->SetSegment(Moved(wall_->Segment(), dx, dy));
    // A description names the scene's own coordinates: the note tells the new difference.
    sceneShift_ += QPoint(dx, dy);
    if (note_ != nullptr) {
        note_->ShowScene(sceneTitle_, sceneDescription_, sceneShift_);
    }
    PrgUpdate();
}

void TMainForm::NShowSourcesClick(bool on) {
    window_.ShowSources = on;
    client_->update(FieldRect());
}

void TMainForm::NExplorerClick() {
    const bool first = explorer_ == nullptr;
    if (first) {
        explorer_ = new TPointExplorer(this);
    }
    explorer_->ShowPoint(*state_, window_.Probe);
    explorer_->show();
    if (first) {
        PlaceToolWindow(*explorer_, TPointExplorer::Smallest, QStringLiteral("explorer"));
    }
    explorer_->raise();
}

TToolWindowRoom TMainForm::ToolRoom(const QWidget& tool) const {
    TToolWindowRoom room;
    room.Screen = this->screen()->availableGeometry();
    room.Window = frameGeometry();
    const QPoint origin = client_->mapToGlobal(QPoint(0, 0));
    // The strip over the field's bottom rows is controls like any other.
    QRect field = FieldRect();
    field.setBottom(std::min(field.bottom(), animation_->Strip()->geometry().top() - 1));
    room.Field = field.translated(origin);
    room.Menu = menuBar()->geometry().translated(mapToGlobal(QPoint(0, 0)));
    // The title bar with its buttons, and the controls themselves: a maximised window's empty
    // parts beside them may be covered.
    room.Controls.emplace_back(room.Window.topLeft(),
                               QPoint(room.Window.right(), geometry().top() - 1));
    for (const QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != PaintBox && control != Shape && control->isVisible()) {
            room.Controls.push_back(control->geometry().translated(origin));
        }
    }
    const auto onScreen = [this, origin](int x, int y) {
        return router_->ScreenPoint({x, y}) + origin;
    };
    const TScene scene = CurrentScene(0);
    for (const TSource& source : scene.Sources) {
        room.Sources.push_back(onScreen(source.X, source.Y));
    }
    for (const std::optional<TSegment>& segment : {scene.ScreenLine, scene.Ruler}) {
        if (segment) {
            room.Segments.emplace_back(onScreen(segment->X1, segment->Y1),
                                       onScreen(segment->X2, segment->Y2));
        }
    }
    if (const std::optional<TExtent> extent = ExperimentExtent(scene)) {
        room.Experiment =
            QRect(onScreen(extent->Left, extent->Top), onScreen(extent->Right, extent->Bottom));
    }
    for (const QWidget* other :
         {static_cast<const QWidget*>(explorer_), static_cast<const QWidget*>(graph_),
          static_cast<const QWidget*>(note_), static_cast<const QWidget*>(time_)}) {
        if (other != nullptr && other != &tool && other->isVisible()) {
            room.Taken.push_back(other->frameGeometry());
        }
    }
    return room;
}

void TMainForm::PlaceToolWindow(QWidget& tool, QSize smallest, const QString& name) {
    const QString key = name + QStringLiteral("-%1").arg(services_.ScalePercent());
    toolMemory_->Track(&tool, key);
    const auto place = [this, &tool, smallest, key] {
        const QMargins margins = ToolFrameMargins(tool, *this, {explorer_, graph_, note_});
        const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
        // Where the teacher left it last, when that is still on the screen.
        const std::optional<QRect> left =
            services_.LoadToolPlace ? services_.LoadToolPlace(key) : std::nullopt;
        const QRect spot =
            left && this->screen()->availableGeometry().contains(*left)
                ? *left
                : ToolWindowSpot(ToolRoom(tool), tool.size() + frame, smallest + frame);
        PutToolWindow(tool, spot, margins);
    };
    if (windowHandle() != nullptr && windowHandle()->isExposed()) {
        place();
        return;
    }
    // A scene opened with the window opens its tool windows before the window manager has put
    // the window up: where it goes, and so where they go, is known once it is shown.
    auto* wait = new QTimer(&tool);
    wait->setInterval(ShownPollMs);
    connect(wait, &QTimer::timeout, &tool, [this, wait, place, polls = 0]() mutable {
        if ((windowHandle() != nullptr && windowHandle()->isExposed()) || ++polls == ShownPolls) {
            wait->stop();
            wait->deleteLater();
            place();
        }
    });
    wait->start();
}

void TMainForm::NExperimentNoteClick() {
    const bool first = note_ == nullptr;
    if (first) {
        note_ = new TExperimentNote(this);
    }
    note_->ShowScene(sceneTitle_, sceneDescription_, sceneShift_);
    note_->show();
    if (first) {
        PlaceToolWindow(*note_, note_->size(), QStringLiteral("experiment"));
    }
    note_->raise();
}

void TMainForm::UpdateExplorer() {
    if (explorer_ != nullptr && explorer_->isVisible()) {
        explorer_->ShowPoint(*state_, window_.Probe);
    }
}

}  // namespace volnaris
