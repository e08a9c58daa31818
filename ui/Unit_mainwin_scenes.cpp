// Scenes: opening and saving scene files, and the ready experiments of the "Опыты" menu.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "EscapedText.h"
#include "LayoutText.h"
#include "MainFormLayout.h"
#include "PhaseClock.h"
#include "Scene.h"
#include "SceneErrorText.h"
#include "SceneFormat.h"
#include "SceneInView.h"
#include "SceneReader.h"
#include "SceneWriter.h"
#include "SourceTable.h"
#include "ToolWindowMemory.h"
#include "Unit_mainwin.h"
#include "WriteFailureText.h"
#include "panels/AnimationPanel.h"
#include "panels/SourceEditor.h"
#include "platform/OpenDialog.h"
#include "platform/PlainText.h"
#include "platform/SaveDialog.h"
#include "tools/RulerTool.h"
#include "tools/ScreenLineTool.h"
#include "tools/WallTool.h"
#include "views/ExperimentNote.h"

namespace volnaris {
namespace {

const QString SceneSuffix = QString::fromLatin1(SceneFileExtension.data(),
                                                static_cast<qsizetype>(SceneFileExtension.size()));

std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

template <typename Dialog>
void Configure(Dialog& dialog, const TSaveDialogLayout& layout) {
    dialog.Title = Text(layout.Title);
    for (const std::string_view filter : layout.Filters) {
        dialog.Filters.append(Text(filter));
    }
}

/** The scene files in experiments/ of the first data folder that has any, sorted by name. */
QFileInfoList ExperimentFiles(const QStringList& dataFolders) {
    for (const QString& folder : dataFolders) {
        const QFileInfoList files =
            QDir(QDir(folder).filePath(QStringLiteral("experiments")))
                .entryInfoList({QStringLiteral("*") + SceneSuffix}, QDir::Files, QDir::Name);
        if (!files.isEmpty()) {
            return files;
        }
    }
    return {};
}

}  // namespace

QString SceneFileName(const QString& chosen) {
    return chosen.endsWith(SceneSuffix, Qt::CaseSensitive) ? chosen : chosen + SceneSuffix;
}

// The file dialogs, and the experiments menu filled from the data folders.
void TMainForm::CreateFileCommands() {
    Configure(*Dlg, SaveDialogLayout());
    Configure(*openSceneDialog_, OpenSceneDialogLayout());
    Configure(*saveSceneDialog_, SaveSceneDialogLayout());
    QMenu* NExperiments = Menu("NExperiments");
    // The descriptions show as tool-tips: the window has no status bar for status tips.
    NExperiments->setToolTipsVisible(true);
    const QFileInfoList files = ExperimentFiles(services_.DataFolders());
    int number = 0;
    for (const QFileInfo& file : files) {
        // A file that does not read is listed by its name; choosing it says what is wrong.
        const SceneReadResult read = ReadSceneFile(NativePath(file.filePath()));
        const bool titled = read.scene && !read.scene->Title.empty();
        QAction* item = NExperiments->addAction(platform::PlainMenuText(
            titled ? EscapedText(read.scene->Title) : EscapedFileName(file.completeBaseName())));
        item->setObjectName(QStringLiteral("NExperiment%1").arg(++number));
        item->setData(file.filePath());
        if (read.scene) {
            item->setStatusTip(EscapedText(read.scene->Description));
            item->setToolTip(platform::PlainToolTip(EscapedText(read.scene->Description)));
        }
        connect(item, &QAction::triggered, this,
                [this, path = file.filePath()] { NExperimentClick(path); });
    }
    NExperiments->setEnabled(!files.isEmpty());
    connect(NExperiments, &QMenu::aboutToShow, this, [this] { OfferExperimentsThatFit(); });
}

void TMainForm::OfferExperimentsThatFit() {
    const TSimulationState& s = *state_;
    for (QAction* item : Menu("NExperiments")->actions()) {
        // The menu keeps only the paths: the scene is read again.
        const SceneReadResult read = ReadSceneFile(NativePath(item->data().toString()));
        if (!read.scene) {
            continue;  // choosing it says what is wrong
        }
        const std::optional<TExtent> extent =
            ExperimentExtent(CentredInField(*read.scene, s.FieldWidth, s.FieldHeight));
        const bool fits = !extent || InField(*extent, s.FieldWidth, s.FieldHeight);
        item->setEnabled(fits);
        item->setToolTip(
            fits ? platform::PlainToolTip(Text(read.scene->Description))
                 : QStringLiteral("Опыт больше поля: ему нужно %1 × %2 точек, а в поле %3 × %4. "
                                  "Выберите меньшее увеличение поля или масштаб.")
                       .arg(extent->Width())
                       .arg(extent->Height())
                       .arg(s.FieldWidth)
                       .arg(s.FieldHeight));
    }
}

void TMainForm::NOpenSceneClick() {
    if (openSceneDialog_->Execute(this) && OpenSceneFile(openSceneDialog_->FileName)) {
        // Saving offers the file just opened.
        saveSceneDialog_->FileName = openSceneDialog_->FileName;
    }
}

void TMainForm::NExperimentClick(const QString& path) {
    // An experiment comes with its description in view.
    if (OpenSceneFile(path)) {
        NExperimentNoteClick();
    }
}

bool TMainForm::OpenSceneFile(const QString& path) {
    return OpenRead(ReadSceneFile(NativePath(path)), SceneErrorText);
}

bool TMainForm::OpenSceneText(const std::string& text) {
    if (text.size() > MaxSceneFileBytes) {
        SceneReadResult refused;
        refused.error.problem = SceneProblem::TooLarge;
        return OpenRead(refused, RestartSceneErrorText);
    }
    return OpenRead(ParseScene(text, ""), RestartSceneErrorText);
}

bool TMainForm::OpenRead(const SceneReadResult& read, QString (*told)(const SceneError&)) {
    if (!read.scene) {
        Say(FormLayout().Caption, told(read.error));
        return false;
    }
    // Made for a smaller field, it opens in the middle of this one.
    const TScene centred = CentredInField(*read.scene, state_->FieldWidth, state_->FieldHeight);
    sceneShift_ = read.scene->Sources.empty()
                      ? QPoint()
                      : QPoint(centred.Sources[0].X - read.scene->Sources[0].X,
                               centred.Sources[0].Y - read.scene->Sources[0].Y);
    ShowScene(centred);
    sceneTitle_ = read.scene->Title;
    sceneDescription_ = read.scene->Description;
    if (note_ != nullptr) {
        note_->ShowScene(sceneTitle_, sceneDescription_, sceneShift_);
    }
    return true;
}

void TMainForm::ShowScene(const TScene& scene) {
    TSimulationState& s = *state_;
    // As the user would: the animation stopped, then the table entered.
    StopAnimation();
    ApplyScene(s, scene);
    // ApplyScene has set the damping; the slider only shows it.
    window_.DampingPosition = scene.DampingPosition;
    animation_->ShowDamping(scene.DampingPosition);
    if (s.SourceCount == 0) {
        // The fields as deleting the last source leaves them.
        editor_->Reset(s.FieldWidth, s.FieldHeight);
    }
    UpdateList();
    // UpdateList selects the last line; a scene may have chosen another, as a click would.
    const int selected = SelectionOf(scene);
    if (selected >= 1 && selected != s.SourceCount) {
        s.SelIndex = selected;
        SelectionChanged();
        PrgUpdate();
    }
    CheckPhi();
    animation_->AllowAnimation(s.SourceCount != 0);
    ShowSceneSegments(scene);
}

void TMainForm::ShowSceneSegments(const TScene& scene) {
    // The screen line, the ruler and the wall belong to the scene: one without them takes them
    // away.
    screenLine_->SetOn(scene.ScreenLine.has_value());
    screenLine_->SetSegment(scene.ScreenLine);
    ruler_->SetOn(scene.Ruler.has_value());
    ruler_->SetSegment(scene.Ruler);
    if (scene.Wall) {
        wall_->SetEnd(scene.Wall->End);
        for (const auto& [end, item] : WallEndItems) {
            Action(item)->setChecked(end == scene.Wall->End);
        }
    }
    wall_->SetOn(scene.Wall.has_value());
    wall_->SetSegment(scene.Wall ? std::optional<TSegment>(scene.Wall->Line) : std::nullopt);
}

TScene TMainForm::CurrentScene(std::int64_t frame) const {
    const TSimulationState& s = *state_;
    TScene scene;
    scene.Title = sceneTitle_;
    scene.Description = sceneDescription_;
    const std::span<const TSource> sources = UsedSources(s);
    scene.Sources.assign(sources.begin(), sources.end());
    if (s.SelIndex >= 1 && s.SelIndex <= s.SourceCount) {
        scene.Selected = s.SelIndex;
    }
    scene.DampingPosition = window_.DampingPosition;
    scene.Frame = frame;
    scene.FieldWidth = s.FieldWidth;
    scene.FieldHeight = s.FieldHeight;
    scene.ScreenLine = screenLine_->Segment();
    scene.Ruler = ruler_->Segment();
    scene.Wall = s.Wall;
    return scene;
}

void TMainForm::NScaleClick(int percent) {
    services_.StoreScale(percent);
    // Qt takes the scale once, at start: a new one needs the program started again.
    if (percent == services_.ScalePercent() ||
        !services_.AskRestart(this, Text(FormLayout().Caption), percent)) {
        return;
    }
    // The scene goes along, as a scene opened at start; a phase too far from the start for a
    // scene file starts again from it.
    const std::int64_t frame = FramesFromStart(state_->Phase, SceneFrameRange).value_or(0);
    // Before the new run looks for them.
    toolMemory_->StoreOpen();
    if (services_.Restart(SceneText(CurrentScene(frame)), WindowStateText())) {
        close();
    } else {
        Say(FormLayout().Caption, QStringLiteral("Не удалось запустить программу заново."));
    }
}

void TMainForm::OfferScalesThatFit() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    // In the screen's own pixels, which do not change with the scale the window runs at.
    const double running = services_.ScalePercent() / 100.0;
    const QSize smallest = minimumSizeHint() + (frameGeometry().size() - geometry().size());
    const QSize room = screen->availableGeometry().size() * running;
    for (const auto& [percent, choice] : ScaleItems) {
        const QSize needed = smallest * (percent / 100.0);
        const bool fits = needed.width() <= room.width() && needed.height() <= room.height();
        QAction* item = Action(choice);
        item->setEnabled(fits || percent == 100);
        item->setToolTip(fits ? QString()
                              : QStringLiteral("Окно в этом масштабе не помещается на экране"));
    }
}

void TMainForm::NSaveSceneClick() {
    // The phase as a frame count; an animation may run on while the dialog is open, so the
    // count is taken again when the name is known. Asked first as well, so that nobody picks a
    // name for a save that cannot be made.
    auto frameShown = [this]() -> std::optional<std::int64_t> {
        const std::optional<std::int64_t> frame = FramesFromStart(state_->Phase, SceneFrameRange);
        if (!frame) {
            Say(FormLayout().Caption,
                QStringLiteral("Сцену нельзя сохранить: картинка ушла от начальной фазы дальше "
                               "чем на %1 кадров, а файл сцены хранит кадр от %2 до %1. Откройте "
                               "сцену или опыт заново.")
                    .arg(SceneFrameRange.Max)
                    .arg(SceneFrameRange.Min));
        }
        return frame;
    };
    if (!frameShown()) {
        return;
    }
    const std::optional<QString> name = AskSaveName(*saveSceneDialog_, SceneFileName);
    if (!name) {
        return;
    }
    const std::optional<std::int64_t> frame = frameShown();
    if (!frame) {
        return;
    }
    const WriteResult written = SaveSceneFile(NativePath(*name), CurrentScene(*frame));
    if (!written.ok) {
        Say(FormLayout().Caption, WriteFailureText(written));
    }
}

}  // namespace volnaris
