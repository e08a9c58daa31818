#pragma once

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FormServices.h"
#include "FramePacer.h"
#include "FrameRateMeter.h"
#include "MenuLayout.h"
#include "SimulationState.h"
#include "Stopwatch.h"
#include "WindowState.h"

class QAction;
class QMenu;
class QTimer;

namespace volnaris {

namespace platform {
class TGraphicControl;
class TShape;
}  // namespace platform

class TAnimationPanel;
class TClientArea;
class TExperimentNote;
class TFieldPicture;
class TFieldRouter;
class TPointExplorer;
class TPointSound;
class TProbePanel;
class TRulerTool;
class TScreenGraph;
class TScreenLineTool;
class TSourceEditor;
class TStartDialog;
class TTimeWindow;
class TWallTool;
class TToolWindowMemory;
struct TToolWindowRoom;
struct TScene;
struct SceneError;
struct SceneReadResult;

/**
 * The one window of Volnaris: the menu, the field with its canvas tools, and the panels around
 * it, wired to the simulation and to one window state.
 */
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TFormServices services = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    /** The simulation the window shows and edits. */
    const TSimulationState& State() const { return *state_; }
    /** What the window shows besides the simulation. */
    const TWindowState& Window() const { return window_; }
    /** How long the last frame with sources took to render, in milliseconds. */
    double LastRenderMs() const { return lastRenderMs_; }
    /** The last pointer position over the field: where the probe bars read. */
    TProbePoint CurrentProbePoint() const { return window_.Probe; }
    /** Which picture the field shows. */
    TFieldView View() const { return window_.View; }
    /** The part of the shown picture that is visible and saved: the frame or the amplitude map. */
    GrayView ShownField() const;
    /** The point explorer's window; null until it is first opened. */
    TPointExplorer* Explorer() const { return explorer_; }
    /** "Слушать точку": the sound at the probe point. */
    TPointSound* PointSound() const { return pointSound_; }
    /** The tool window "Опыт"; null until it is first opened. */
    TExperimentNote* ExperimentNote() const { return note_; }
    /** "Линейка": its segment is what a scene keeps of it. */
    TRulerTool& Ruler() const { return *ruler_; }
    /** The tool window "Экран"; null until a screen line is first drawn. */
    TScreenGraph* ScreenGraph() const { return graph_; }
    /** The screen line on the field ("Экран…"). */
    const TScreenLineTool& ScreenLineTool() const { return *screenLine_; }
    /** The tool window "Время"; null until it is first opened. */
    TTimeWindow* TimeWindow() const { return time_; }
    /** What the stopwatch has counted. */
    const TStopwatch& Stopwatch() const { return stopwatch_; }
    /** "Стенка": its line and end are the state's wall. */
    TWallTool& WallTool() const { return *wall_; }

    /** Makes a frame: the animation's next one, or the current phase again. */
    void DrawTimer(TFrameKind kind);
    /** The pointer moved over the field to (X, Y): the probe follows it. */
    void PaintBoxMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    /** The fan-out of each frame and probe move: probe bars, explorer, screen graph, sound. */
    void PrgUpdate();

    /**
     * Opens the scene file at `path` as if its sources had been entered by hand; a bad file is
     * reported in a message box and changes nothing. True when the scene is shown.
     */
    bool OpenSceneFile(const QString& path);
    /**
     * The same for the text of a scene file, as a restart hands it over; a message names it as
     * such, and one longer than a scene file may be is refused as that file would be.
     */
    bool OpenSceneText(const std::string& text);

    /** What a restart hands the next run of the window besides the scene: a few words. */
    std::string WindowStateText() const;
    /** Puts the window as WindowStateText described it; words it does not know are left. */
    void RestoreWindowState(const std::string& text);
    /**
     * Opens the scene a restart handed over and puts the window as it was, once it has the
     * size it asked for.
     */
    void Resume(const std::string& sceneText, const std::string& windowText);

private:
    void CreateField();
    void CreateTools();
    void CreateMenu();
    void CreateFileCommands();
    void ConnectHandlers();
    void ConnectMenu();
    void ConnectTimeMenu();
    QAction* Action(TMenuItem item) const;
    QMenu* Menu(TMenuItem item) const;

    void FormCreate();
    void FormResize();
    void FormPaint(QPainter& Canvas, const QRect& Dirty);
    void CheckAnimClick(bool on);
    void BtnIncClick();
    void BtnDecClick();
    void TrackDeltaChange(int position);
    /** The animation advances a frame every `refreshesPerFrame` refreshes of the screen. */
    void NSpeedClick(int refreshesPerFrame);
    /** Opens the tool window "Время". */
    void NTimeWindowClick();
    /** Starts the stopwatch from nought, or stops it; starting opens "Время" to show it. */
    void NStopwatchClick(bool on);
    /** The frames a second the animation runs at: the screen's refreshes over the speed. */
    double AnimationPace() const;
    /** The stopwatch and "Время" follow the frame shown and the selected source. */
    void UpdateTime();
    void ButtonAddClick();
    void ButtonEditClick();
    void ButtonDelClick();
    /** "Запуск…": asks when the editor's source starts and how long it sends. */
    void ButtonStartClick();
    void ListBoxClick(int slot);
    void PaintBoxClick(QPoint point);
    /** The field's keys: the arrows move the probe a pixel (ten with Shift), Enter clicks. */
    void PaintBoxKeyDown(int key, Qt::KeyboardModifiers shift);
    void EditChange(QPoint point);
    void NAnimClick(TMarkerMode mode);
    void NViewClick(TFieldView view);
    void NShowSourcesClick(bool on);
    /** Draws each field pixel as `zoom` × `zoom` screen pixels. */
    void NZoomClick(int zoom);
    /** Keeps `percent` for the next start and offers to start again now with the scene. */
    void NScaleClick(int percent);
    /** Only the scales at which the window fits on its screen can be chosen. */
    void OfferScalesThatFit();
    void NExplorerClick();
    /**
     * Moves a tool window shown for the first time to where the teacher left the one named
     * `name` last, else to where ToolWindowSpot puts it.
     */
    void PlaceToolWindow(QWidget& tool, QSize smallest, const QString& name);
    /** What a tool window opening now must find room among. */
    TToolWindowRoom ToolRoom(const QWidget& tool) const;
    /** After a zoom from a field of `before`: the scene moves to stay in view, or it is said. */
    void KeepSceneInView(QSize before);
    /** Moves the sources, the screen line, the ruler and the wall by (dx, dy). */
    void MoveScene(int dx, int dy);
    /** Only the experiments that fit in the field can be chosen. */
    void OfferExperimentsThatFit();
    /** Shows the tool window with the opened scene's title and description. */
    void NExperimentNoteClick();
    /** The screen line appeared, moved or went away: the field and the graph follow it. */
    void ScreenLineChanged();
    void OpenScreenGraph();
    /** The wall was drawn, moved, taken away or given another end: the state's wall follows. */
    void WallChanged();
    void NWallEndClick(TWallEnd end);
    /** The graph follows the current frame, when it is open. */
    void UpdateScreenGraph();
    void NSaveClick();
    /** Saves what the field shows with the tools that are on as a colour PNG. */
    void NSaveMarkedClick();
    void NHelpClick();
    void NTeacherClick();
    /** Opens help file `name` from the current folder or the program's data folders. */
    void OpenHelpFile(const QString& name);
    void NOpenSceneClick();
    void NSaveSceneClick();
    void NExperimentClick(const QString& path);

    /** Rebuilds the list from the table, selects its last line and draws a still frame. */
    void UpdateList();
    /** The list, the editors and the marker show the selected source. */
    void GetSelected();
    /** GetSelected, and everything drawn or read for the selected source follows. */
    void SelectionChanged();
    /** Enables the frame-step buttons and their items on still pictures of a non-empty table. */
    void CheckPhi();
    void UpdateExplorer();
    /** Puts field point (x, y) into the coordinate fields and the marker on it. */
    void ShapeUpdate(int x, int y);
    /** Puts the marker on the window state's marker point. */
    void PlaceShape();
    void ShowShape();
    /** Stops a running animation as unchecking "Анимировать" would; the box only shows it. */
    void StopAnimation();
    /** Hands the sound what it plays now: the sources, the damping and the probe point. */
    void UpdateSound();
    /** Changes slot `slot` as "Изменить" would, and keeps it selected. */
    void MoveSource(int slot, QPoint to);
    void DrawStill() { DrawTimer(TFrameKind::Still); }
    QRect FieldRect() const;
    QRect ShownPictureRect() const;

    /** Shows the scene read, or says with `told` why there is none. */
    bool OpenRead(const SceneReadResult& read, QString (*told)(const SceneError&));
    void ShowScene(const TScene& scene);
    /** Puts the scene's screen line, ruler and wall on the field, or takes away those it lacks. */
    void ShowSceneSegments(const TScene& scene);
    TScene CurrentScene(std::int64_t frame) const;
    /**
     * Runs a save dialog and gives the name to write (`named` from the chosen one); nothing when
     * the user cancels or keeps the file that is there.
     */
    std::optional<QString> AskSaveName(platform::TSaveDialog& dialog,
                                       QString (*named)(const QString&));
    /** A message box with caption `caption` from the layout. */
    void Say(std::string_view caption, const QString& text);

    TFormServices services_;
    std::unique_ptr<TSimulationState> state_;
    TWindowState window_;
    std::unique_ptr<TFieldPicture> picture_;
    TPointSound* pointSound_ = nullptr;
    TFrameRateMeter frameRate_;
    TFramePacer pacer_;
    double lastRenderMs_ = 0;
    /// The frame is not rendered for the current phase: the animation runs on the amplitude map.
    bool frameBehind_ = false;

    /// The menu's items in the order of MainMenu; a submenu by its own item.
    std::vector<QAction*> menuItems_;
    std::unique_ptr<platform::TSaveDialog> Dlg;
    std::unique_ptr<platform::TOpenDialog> openSceneDialog_;
    std::unique_ptr<platform::TSaveDialog> saveSceneDialog_;
    /// The title and description of the scene opened last, written back when it is saved.
    std::string sceneTitle_;
    std::string sceneDescription_;
    /// How far opening moved the scene's sources into the middle of the field.
    QPoint sceneShift_;

    TClientArea* client_ = nullptr;
    platform::TGraphicControl* PaintBox = nullptr;
    platform::TShape* Shape = nullptr;
    TFieldRouter* router_ = nullptr;
    TRulerTool* ruler_ = nullptr;
    TSourceEditor* editor_ = nullptr;
    TStartDialog* startDialog_ = nullptr;  ///< null until "Запуск…" is first pressed
    TProbePanel* probe_ = nullptr;
    TAnimationPanel* animation_ = nullptr;
    QTimer* Draw = nullptr;
    TPointExplorer* explorer_ = nullptr;
    TExperimentNote* note_ = nullptr;
    TScreenLineTool* screenLine_ = nullptr;  ///< owned by the router
    TWallTool* wall_ = nullptr;              ///< owned by the router
    TScreenGraph* graph_ = nullptr;
    TToolWindowMemory* toolMemory_ = nullptr;
    TTimeWindow* time_ = nullptr;
    TStopwatch stopwatch_;
};

/** The name a picture is written under: `chosen`, with ".png" appended unless it ends so. */
QString PngFileName(const QString& chosen);

/** The name a scene is written under: `chosen`, with ".volnaris" appended unless it ends so. */
QString SceneFileName(const QString& chosen);

}  // namespace volnaris
