#pragma once

#include <QImage>
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "AmplitudeMap.h"
#include "FormServices.h"
#include "FramePacer.h"
#include "FrameRateMeter.h"
#include "SimulationState.h"
#include "views/SourceDrag.h"

class QAction;
class QActionGroup;
class QFrame;
class QGroupBox;
class QMenu;
class QPushButton;
class QSlider;
class QTimer;

namespace volnaris {

namespace platform {
class TCheckBox;
class TEdit;
class TOpenDialog;
class TGraphicControl;
class TLabel;
class TListBox;
class TProgressBar;
class TShape;
class TTrackBar;
class TUpDown;
}  // namespace platform

class TClientArea;
struct TScene;
class TPointExplorer;
class TPointSound;

/** The one window of Volnaris: the source editor, the field, the probe and the menu commands. */
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TFormServices services = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    /** The simulation the window shows and edits. */
    const TSimulationState& State() const { return *state_; }
    /** How long the last frame with sources took to render, in milliseconds. */
    double LastRenderMs() const { return LastRenderMs_; }
    /** The last pointer position over the field: where the probe bars read. */
    TProbePoint CurrentProbePoint() const { return ProbePoint; }

    // Event handlers, named after their control and event.
    void FormCreate(QObject* Sender);
    void FormResize(QObject* Sender);
    void FormPaint(QPainter& Canvas, const QRect& Dirty);
    void DrawTimer(QObject* Sender);
    void CheckAnimClick(QObject* Sender);
    void BtnIncClick(QObject* Sender);
    void BtnDecClick(QObject* Sender);
    void TrackDeltaChange(QObject* Sender);
    void ButtonAddClick(QObject* Sender);
    void ButtonEditClick(QObject* Sender);
    void ButtonDelClick(QObject* Sender);
    void GetSelected(QObject* Sender);
    void PaintBoxMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void PaintBoxMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                         int X, int Y);
    void ShapeMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                      int Y);
    void EditChange(QObject* Sender);
    void NAnimClick(QObject* Sender);
    void NSaveClick(QObject* Sender);
    void NHelpClick(QObject* Sender);
    void NExitClick(QObject* Sender);
    void NOpenSceneClick(QObject* Sender);
    void NSaveSceneClick(QObject* Sender);
    void NExperimentClick(QObject* Sender);

    /**
     * Opens the scene file at `path` as if its sources had been entered by hand; a bad file is
     * reported in a message box and changes nothing. True when the scene is shown.
     */
    bool OpenSceneFile(const QString& path);
    void NViewClick(QObject* Sender);
    void NShowSourcesClick(QObject* Sender);
    void NExplorerClick(QObject* Sender);
    void PaintBoxMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                           int X, int Y);
    void ShapeMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                        int Y);

    /** Rebuilds the list from the table, selects its last line and draws a still frame. */
    void UpdateList();
    /** The frame-step buttons work only on still pictures of a non-empty table. */
    void CheckPhi();
    /** Sets the probe bars for the last pointer position. */
    void PrgUpdate();
    /** Puts field point (x, y) into the coordinate fields and the marker on it. */
    void ShapeUpdate(int x, int y);
    /** The edit's number if it reads within min..max; else writes `fallback` into it and gives
     * that. */
    std::int32_t ReadEditValue(platform::TEdit* Edit, std::int32_t fallback, std::int32_t min,
                               std::int32_t max);

    /** Which picture the field shows. */
    TFieldView View() const;
    /** The part of the shown picture that is visible and saved: the frame or the amplitude map. */
    GrayView ShownField() const;
    /** "Слушать точку": the sound at the probe point. */
    TPointSound* PointSound() const { return PointSound_; }
    /** The point explorer's window; null until it is first opened. */
    TPointExplorer* Explorer() const { return PointExplorer; }

private:
    /** The picture FormPaint draws, whole, and where it lies in the client area. */
    const QImage& ShownPicture() const;
    QRect ShownPictureRect() const;

    template <typename T>
    void Make(T*& field, std::string_view name);
    void CreateControls();
    void CreateField();
    void CreateSourceEditors();
    void CreateSourceList();
    void CreateBottomStrip();
    void CreateProbePanel();
    void CreateDampingGroup();
    void CreateFrameStepGroup();
    void CreateTimer();
    void CreateMenu();
    void CreateSceneCommands();
    void CreateExperimentsMenu();
    void ShowScene(const TScene& scene);
    TScene CurrentScene(std::int64_t frame) const;
    void ConnectHandlers();
    void SetTabOrder();
    /** A still frame: DrawTimer with a sender other than the timer. */
    void DrawStill();
    QRect FieldRect() const;
    void PlaceShape(int x, int y);
    void ShowShape();
    TSource ReadSourceFields();
    void SetFpsCaption(const QString& caption);
    void ConnectViewHandlers();
    /** Brings the amplitude map up to date when the field shows it. */
    void PrepareShownPicture();
    void PaintSourceRings(QPainter& Canvas);
    void UpdateExplorer();
    /** Hands the sound what it plays now: the sources, the damping and the probe point. */
    void UpdateSound();
    /** A move of the pointer while a source's ring is held: the source follows it. */
    void SourceDragMove(int x, int y);
    /** Ends a drag on the release of `button`; true when a source was moved. */
    bool EndSourceDrag(Qt::MouseButton button);
    /** Changes slot `slot` as "Изменить" would, and keeps it selected. */
    void MoveSource(int slot, int x, int y);

    TFormServices services_;
    std::unique_ptr<TSimulationState> state_;
    TProbePoint ProbePoint;
    QImage fieldPicture_;  ///< FieldImage's bytes seen as a Qt picture, no copy
    std::unique_ptr<TAmplitudeMap> AmplitudeMap;  ///< made when first shown
    QImage amplitudePicture_;                     ///< AmplitudeMap's bytes, no copy
    TSourceDrag SourceDrag;
    TPointExplorer* PointExplorer = nullptr;
    TPointSound* PointSound_ = nullptr;

    TFrameRateMeter FrameRate;
    TFramePacer Pacer;
    double LastRenderMs_ = 0;

    std::unique_ptr<platform::TSaveDialog> Dlg;
    std::unique_ptr<platform::TOpenDialog> DlgOpenScene;
    std::unique_ptr<platform::TSaveDialog> DlgSaveScene;
    /// The title and description of the scene opened last, written back when it is saved.
    std::string SceneTitle;
    std::string SceneDescription;

    TClientArea* Client = nullptr;
    platform::TGraphicControl* PaintBox = nullptr;
    platform::TShape* Shape = nullptr;
    QGroupBox* GroupAdd = nullptr;
    platform::TLabel* LabelCoord = nullptr;
    platform::TLabel* LabelX = nullptr;
    platform::TEdit* EditX = nullptr;
    platform::TUpDown* UpDownX = nullptr;
    platform::TLabel* LabelY = nullptr;
    platform::TEdit* EditY = nullptr;
    platform::TUpDown* UpDownY = nullptr;
    QFrame* Bevel1 = nullptr;
    platform::TLabel* LabelLen = nullptr;
    platform::TEdit* EditLen = nullptr;
    platform::TUpDown* UpDownLen = nullptr;
    QFrame* Bevel2 = nullptr;
    platform::TLabel* LabelAmp = nullptr;
    platform::TEdit* EditAmp = nullptr;
    platform::TUpDown* UpDownAmp = nullptr;
    QFrame* Bevel3 = nullptr;
    platform::TLabel* LabelDPhi = nullptr;
    platform::TEdit* EditPhi = nullptr;
    platform::TUpDown* UpDownPhi = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonEdit = nullptr;
    QGroupBox* GroupList = nullptr;
    platform::TListBox* ListBox = nullptr;
    QPushButton* ButtonDel = nullptr;
    QFrame* CoolBar1 = nullptr;
    platform::TCheckBox* CheckAnim = nullptr;
    platform::TLabel* LabelFPS = nullptr;
    QGroupBox* GroupLevel = nullptr;
    platform::TLabel* LabelPos = nullptr;
    platform::TLabel* LabelSum = nullptr;
    platform::TLabel* LabelSel = nullptr;
    platform::TProgressBar* ProgressAll = nullptr;
    platform::TProgressBar* ProgressSel = nullptr;
    platform::TLabel* LabelMax = nullptr;
    platform::TLabel* Label0 = nullptr;
    platform::TLabel* LabelMin = nullptr;
    QGroupBox* GroupDamp = nullptr;
    platform::TLabel* LabelDelta = nullptr;
    platform::TTrackBar* TrackDelta = nullptr;
    platform::TLabel* LabelD = nullptr;
    QGroupBox* GroupTime = nullptr;
    QPushButton* BtnDec = nullptr;
    QPushButton* BtnInc = nullptr;
    QTimer* Draw = nullptr;

    QMenu* N1 = nullptr;
    QAction* NSave = nullptr;
    QAction* N5 = nullptr;
    QAction* NExit = nullptr;
    QMenu* N2 = nullptr;
    QMenu* N7 = nullptr;
    QActionGroup* RadioGroup = nullptr;
    QAction* NNo = nullptr;
    QAction* NAnim = nullptr;
    QMenu* N8 = nullptr;
    QActionGroup* ViewGroup = nullptr;
    QAction* NViewDisplacement = nullptr;
    QAction* NViewAmplitude = nullptr;
    QAction* NShowSources = nullptr;
    QAction* N9 = nullptr;
    QAction* NExplorer = nullptr;
    QMenu* N3 = nullptr;
    QAction* NHelp = nullptr;
    QAction* NOpenScene = nullptr;
    QAction* NSaveScene = nullptr;
    QMenu* NExperiments = nullptr;
};

/** One line of the source list: "(x;y) λ=len h=amp Δφ=phi". */
QString SourceLine(const TSource& source);

/** The name a picture is written under: `chosen`, with ".png" appended unless it ends so. */
QString PngFileName(const QString& chosen);

/** The name a scene is written under: `chosen`, with ".volnaris" appended unless it ends so. */
QString SceneFileName(const QString& chosen);

}  // namespace volnaris
