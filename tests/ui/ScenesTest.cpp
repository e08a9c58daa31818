// Scenes in the window: "Открыть сцену…", "Сохранить сцену…", the "Опыты" menu and the
// command line's first argument.
#include <sys/stat.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cstring>
#include <sstream>

#include "FieldRenderer.h"
#include "FormFixture.h"
#include "RenderCommand.h"
#include "Scene.h"
#include "SceneFormat.h"
#include "SceneReader.h"
#include "platform/Edit.h"
#include "tools/RulerTool.h"
#include "tools/ScreenLineTool.h"
#include "views/ExperimentNote.h"
#include "views/ScreenGraph.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

/** Everything a user can see of the scene in the window, and the state behind it. */
struct WindowView {
    QStringList lines;
    // Counts from 1 as the table of sources does; -1 when the scene is empty.
    int selected;
    // Raw bytes instead of a number, so two phases are equal only if they agree to the last bit.
    QByteArray phase;
    int damping;
    int maxAmplitude;
    QStringList fields;
    bool animating;
    bool animationAllowed;
    // True when both buttons of the pair are enabled.
    bool stepButtons;
    bool editButtons;
    int barAll;
    int barSel;
    QString fps;
    // The field's grey pixels, row after row with no gaps, one byte each.
    QByteArray picture;

    // Compares member by member, so a member added above takes part in the comparisons once ViewOf
    // fills it.
    bool operator==(const WindowView&) const = default;
};

// Takes a snapshot by copying: texts and flags from the controls, found by object name, the rest
// from the simulation state. Tests take one before an action and one after and compare them whole,
// so a side effect on any of these members is noticed.
WindowView ViewOf(const TMainForm& form) {
    const TSimulationState& s = form.State();
    WindowView view{};
    auto* list = Control<QListWidget>(form, "ListBox");
    for (int i = 0; i < list->count(); ++i) {
        view.lines << list->item(i)->text();
    }
    view.selected = s.SelIndex;
    view.phase = QByteArray(reinterpret_cast<const char*>(&s.Phase), 10);
    view.damping = Control<QSlider>(form, "TrackDelta")->value();
    view.maxAmplitude = s.MaxAmplitude;
    for (const char* edit : {"EditX", "EditY", "EditLen", "EditAmp", "EditPhi"}) {
        view.fields << Control<platform::TEdit>(form, edit)->text();
    }
    view.animating = Control<QTimer>(form, "Draw")->isActive();
    view.animationAllowed = Control<QCheckBox>(form, "CheckAnim")->isEnabled();
    view.stepButtons = Control<QPushButton>(form, "BtnInc")->isEnabled() &&
                       Control<QPushButton>(form, "BtnDec")->isEnabled();
    view.editButtons = Control<QPushButton>(form, "ButtonEdit")->isEnabled() &&
                       Control<QPushButton>(form, "ButtonDel")->isEnabled();
    view.barAll = Control<QProgressBar>(form, "ProgressAll")->value();
    view.barSel = Control<QProgressBar>(form, "ProgressSel")->value();
    view.fps = Control<QLabel>(form, "LabelFPS")->text();
    // Copied row by row with the field's width, so bytes the image may keep between its rows do
    // not enter the comparison. A 334 × 256 field gives 85504 bytes.
    for (int y = 0; y < s.FieldHeight; ++y) {
        view.picture.append(reinterpret_cast<const char*>(s.FieldImage.row(y)), s.FieldWidth);
    }
    return view;
}

// Rows count from 0 here while the selection in the state and in the file counts from 1: clicking
// row 1 selects source 2.
void ClickLine(const TMainForm& form, int row) {
    auto* list = Control<QListWidget>(form, "ListBox");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// Qt ignores click() on a disabled button, so such a call leaves the window as it is.
void Click(const TMainForm& form, const char* button) {
    Control<QPushButton>(form, button)->click();
}

// Advances the animation by one frame without the timer, so a test knows exactly how many frames
// have passed.
void Tick(TMainForm& form) {
    form.DrawTimer(TFrameKind::Advance);
}

// Replaces a file that is already there. The file is closed when the function returns, so the
// window can read the bytes straight away.
void WriteText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns an empty array for a file that cannot be opened, which looks the same as an empty file.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small valid scene that many tests share. It gives no field size, title or description, and its
// frame -3 stands for three steps back from the start. Some tests make their bad or extended files
// by replacing pieces of this text, so the spelling and spacing of its keys matter.
const QByteArray TwoSources = R"({"format": "volnaris-scene", "version": 1, "sources": [
    {"x": 100, "y": 60, "wavelength": 9, "amplitude": 7, "phase": 45},
    {"x": 200, "y": 90, "wavelength": 14, "amplitude": 10, "phase": 0}],
  "selected": 1, "damping": 4, "frame": -3})";

}  // namespace

// Checks the way a scene takes between file and window in both directions. A test puts files into
// a temporary folder, queues the answers that the fake dialogs will give, triggers the menu action
// and then looks at the window, the written file and the recorded messages. Comparisons are
// strict, whole snapshots or whole files, because a scene has to bring back the same picture.
// Where the command line renderer can open the same file, its picture or message serves as a
// second opinion.
class ScenesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedSceneOpensAsTheSamePicture();
    void aSceneOpenedAndSavedAgainIsTheSameFile();
    void aWallAndSourcesThatStartLaterSurviveAChangeAndASave();
    void openingReplacesTheTableAndStopsTheAnimation();
    void anEmptySceneLeavesTheWindowAsDeletingTheLastSource();
    void theScreenRingsTheSelectedSourceOnceOpened();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void strangeNamesShowAsTheRendererShowsThem();
    void saveNames_data();
    void saveNames();
    void appendedNameThatExistsIsAskedAbout();
    void failedSaveIsReportedAndLeavesTheEarlierFile();
    void cancelledDialogsDoNothing();
    void frameIsTakenWhenTheNameIsConfirmed();
    void experimentsOpenAsTheCommandLineRendersThem();
    void unreadableExperimentIsListedByItsNameAndSaysWhy();
    void noExperimentsFolderLeavesTheMenuDisabled();
    void experimentTextsShowAsWritten();
    void experimentTextsShowEscapedWhereTheyWouldTurnOrHideText();
    void aSceneOpensInTheMiddleOfALargerField();
    void aSceneKeepsItsCoordinatesInASmallerField();
    void theExperimentWindowShowsTheOpenedScene();
    void aNewScaleIsKeptAndRestartsWithTheScene();
    void aHandedOverSceneThatDoesNotOpenIsNamedAsSuch();
    void onlyScalesThatFitTheScreenAreOffered();
    void theScreenLineAndTheRulerTravelWithTheScene();
    void startsAtTheScaleItRunsAt();

private:
    QString Path(const QString& name) const { return dir_->filePath(name); }
    // The answer has to be queued before the action is triggered, since the save dialog is run and
    // answered inside trigger(). An empty string stands for a cancelled dialog.
    void SaveScene(const QString& chosen) {
        world_.dialogAnswers.push_back(chosen);
        Control<QAction>(*form_, "NSaveScene")->trigger();
    }
    // Works as SaveScene does, with the separate queue of the open dialog.
    void OpenScene(const QString& path) {
        world_.openAnswers.push_back(path);
        Control<QAction>(*form_, "NOpenScene")->trigger();
    }

    // The form keeps using this object after it is shown: answers queued later are found, and
    // messages are recorded here. It is declared first and so destroyed last.
    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
    // A new folder for each test, deleted with its contents when the pointer is reset.
    std::unique_ptr<QTemporaryDir> dir_;
};

void ScenesTest::init() {
    // The old form is already gone, so no window sees its world replaced.
    world_ = FakeWorld();
    form_ = ShowForm(world_);
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void ScenesTest::cleanup() {
    // The window goes before the folder whose files it may have open or offer in a dialog.
    form_.reset();
    dir_.reset();
}

// Saves a scene with all of its settings away from their defaults, spoils the window, opens the
// file and expects the identical snapshot. The same file is then opened in a second window, which
// shows that nothing but the file was needed.
void ScenesTest::savedSceneOpensAsTheSamePicture() {
    AddSource(*form_, 60, 50, 9, 7, 30);
    AddSource(*form_, 250, 180, 16, 10, 0);
    // A source may lie outside the field; it must survive the save like the others.
    AddSource(*form_, -40, 300, 23, 4, 270);
    Control<QSlider>(*form_, "TrackDelta")->setValue(7);
    for (int i = 0; i < 5; ++i) {
        Click(*form_, "BtnInc");
    }
    Click(*form_, "BtnDec");
    Click(*form_, "BtnDec");
    // From here on the frame changes through the calls below alone, so the frame number expected
    // in the file can be counted.
    Control<QTimer>(*form_, "Draw")->stop();
    for (int i = 0; i < 4; ++i) {
        Tick(*form_);
    }
    Click(*form_, "BtnDec");  // a still frame again, as the user leaves it
    ClickLine(*form_, 1);
    // Puts the probe at a known point, because the bars in the snapshot depend on it.
    form_->PaintBoxMouseMove(nullptr, {}, 120, 90);
    const WindowView saved = ViewOf(*form_);

    SaveScene(Path("lesson"));
    QVERIFY(world_.messages.empty());
    const QByteArray text = ReadAll(Path("lesson.volnaris"));
    QVERIFY2(text.contains(R"("selected": 2)"), text.constData());
    QVERIFY2(text.contains(R"("damping": 7)"), text.constData());
    // Five steps forward and two back give 3, four ticks 7, and the last step back 6.
    QVERIFY2(text.contains(R"("frame": 6)"), text.constData());
    QVERIFY2(text.contains(R"("field": {"width": 334, "height": 256})"), text.constData());

    // Changed afterwards, then opened again: back to the saved picture, bit for bit.
    AddSource(*form_, 10, 10, 4, 1, 0);
    Click(*form_, "BtnInc");
    Control<QSlider>(*form_, "TrackDelta")->setValue(0);
    OpenScene(Path("lesson.volnaris"));
    QVERIFY(world_.messages.empty());
    QCOMPARE(ViewOf(*form_), saved);

    // And in a window of its own.
    auto other = ShowForm(world_);
    // The probe point is not part of the file, so the second window gets the same one by hand;
    // otherwise its bars could differ.
    other->PaintBoxMouseMove(nullptr, {}, 120, 90);
    QVERIFY(other->OpenSceneFile(Path("lesson.volnaris")));
    QCOMPARE(ViewOf(*other), saved);
}

// Opening and saving must be exact inverses for a file in the window's own layout: order of keys,
// indentation, title and description, the lines and the final line break. The field size in the
// text is that of the window, so no source is moved on opening.
void ScenesTest::aSceneOpenedAndSavedAgainIsTheSameFile() {
    // As the window writes a scene, with every key it can hold.
    const QByteArray written = R"({
  "format": "volnaris-scene",
  "version": 2,
  "title": "Два источника",
  "description": "Полосы и узлы.",
  "sources": [
    {"x": 100, "y": 60, "wavelength": 9, "amplitude": 7, "phase": 45},
    {"x": 200, "y": 90, "wavelength": 14, "amplitude": 10, "phase": 0}
  ],
  "selected": 1,
  "damping": 9,
  "frame": -3,
  "field": {"width": 334, "height": 256},
  "screenLine": {"x1": 0, "y1": 200, "x2": 333, "y2": 200},
  "ruler": {"x1": 10, "y1": 20, "x2": 40, "y2": 60}
}
)";
    WriteText(Path("lesson.volnaris"), written);
    // The window at another damping before: the scene's own must replace it.
    Control<QSlider>(*form_, "TrackDelta")->setValue(3);
    OpenScene(Path("lesson.volnaris"));
    SaveScene(Path("again"));
    QVERIFY(world_.messages.empty());
    // A comparison of bytes, so a change in how the writer lays out its text has to be repeated in
    // the sample above.
    QCOMPARE(ReadAll(Path("again.volnaris")), written);
}

// The edit fields show nothing of a source's start and pulse, so changing a source could easily
// drop them. The second source has a start and no pulse, and the writer must not add one.
void ScenesTest::aWallAndSourcesThatStartLaterSurviveAChangeAndASave() {
    // What the file gave them goes back into it, through a change and a save.
    const QByteArray written = R"({
  "format": "volnaris-scene",
  "version": 2,
  "sources": [
    {"x": 100, "y": 60, "wavelength": 9, "amplitude": 7, "phase": 45, "start": 12, "pulse": 3},
    {"x": 200, "y": 90, "wavelength": 14, "amplitude": 10, "phase": 0, "start": -40}
  ],
  "selected": 2,
  "damping": 0,
  "frame": 0,
  "field": {"width": 334, "height": 256},
  "wall": {"x1": 0, "y1": 200, "x2": 333, "y2": 200, "reflection": -1}
}
)";
    WriteText(Path("wall.volnaris"), written);
    OpenScene(Path("wall.volnaris"));
    // "Изменить" on the selected source (the last: the list keeps its last line selected after
    // a change) with the values the editors show.
    Control<QPushButton>(*form_, "ButtonEdit")->click();
    SaveScene(Path("again"));
    QVERIFY(world_.messages.empty());
    // The change used the values already shown, so the whole file, wall included, has to come out
    // as it went in.
    QCOMPARE(ReadAll(Path("again.volnaris")), written);
}

void ScenesTest::openingReplacesTheTableAndStopsTheAnimation() {
    WriteText(Path("two.volnaris"), TwoSources);
    // Four sources against the file's two: leftovers from the old table would show as extra lines.
    for (int i = 0; i < 4; ++i) {
        AddSource(*form_, 10 * i, 20, 12);
    }
    Control<QCheckBox>(*form_, "CheckAnim")->click();
    // Makes sure the animation really runs; otherwise finding it stopped later would prove
    // nothing.
    QVERIFY(Control<QTimer>(*form_, "Draw")->isActive());

    OpenScene(Path("two.volnaris"));
    QVERIFY(world_.messages.empty());
    const WindowView view = ViewOf(*form_);
    QCOMPARE(view.lines, (QStringList{"(100;60) λ=9 h=7 Δφ=45", "(200;90) λ=14 h=10 Δφ=0"}));
    QCOMPARE(view.selected, 1);
    QCOMPARE(view.fields, (QStringList{"100", "60", "9", "7", "45"}));  // the selected source
    QCOMPARE(view.damping, 4);
    QVERIFY(!Control<QCheckBox>(*form_, "CheckAnim")->isChecked());
    QVERIFY(!view.animating);
    // Stopped is not the same as forbidden: with sources in the table the user may start the
    // animation again.
    QVERIFY(view.animationAllowed);
    QVERIFY(view.stepButtons);
    QVERIFY(view.editButtons);
    QCOMPARE(view.fps, QStringLiteral("Fps = 0.0"));

    // The same as entering it by hand in a fresh window.
    auto byHand = ShowForm(world_);
    AddSource(*byHand, 100, 60, 9, 7, 45);
    AddSource(*byHand, 200, 90, 14, 10, 0);
    Control<QSlider>(*byHand, "TrackDelta")->setValue(4);
    // Three steps back from the start are the file's frame -3.
    for (int i = 0; i < 3; ++i) {
        Click(*byHand, "BtnDec");
    }
    // Row 0 of the list is the file's selected source 1.
    ClickLine(*byHand, 0);
    byHand->PrgUpdate();  // a click leaves the bars until the pointer moves; opening updates them
    // Compares everything the snapshot holds, down to the phase's bytes and the picture, which the
    // single checks above do not cover.
    QCOMPARE(view, ViewOf(*byHand));
}

// Looks at the window's pixels after opening a file to see that the highlight is on the file's
// selected source. A ring missing because no repaint was asked for would not show in the state.
void ScenesTest::theScreenRingsTheSelectedSourceOnceOpened() {
    Control<QAction>(*form_, "NShowSources")->trigger();
    WriteText(Path("first.volnaris"), TwoSources);
    OpenScene(Path("first.volnaris"));
    QCOMPARE(form_->State().SelIndex, 1);
    // What the screen holds once the window has done what it meant to, not a fresh painting.
    QCoreApplication::processEvents();
    const QImage screen = form_->screen()->grabWindow(form_->winId()).toImage();
    QVERIFY(!screen.isNull());
    // Counts yellow pixels in the 25 × 25 square around a source. The squares of the two sources
    // span columns 88 to 112 and 188 to 212, so neither can pick up the other's ring.
    const auto highlighted = [&](QPoint source) {
        int yellow = 0;
        for (int dy = -12; dy <= 12; ++dy) {
            for (int dx = -12; dx <= 12; ++dx) {
                const QColor c =
                    screen.pixelColor(FieldPointInWindow(*form_, source + QPoint(dx, dy)));
                // The condition adds 1 for a yellow pixel and 0 otherwise. The thresholds accept a
                // range of shades, and the low blue keeps the field's greys out.
                yellow += c.red() > 200 && c.green() > 180 && c.blue() < 100;
            }
        }
        return yellow;
    };
    QVERIFY(highlighted({100, 60}) > 20);
    QCOMPARE(highlighted({200, 90}), 0);
}

void ScenesTest::anEmptySceneLeavesTheWindowAsDeletingTheLastSource() {
    WriteText(Path("empty.volnaris"),
              R"({"format": "volnaris-scene", "version": 1, "sources": []})");
    // A source and a running animation come first, so the test sees both being cleared and not
    // just an untouched window.
    AddSource(*form_, 10, 20, 5, 3, 90);
    Control<QCheckBox>(*form_, "CheckAnim")->click();

    OpenScene(Path("empty.volnaris"));
    QVERIFY(world_.messages.empty());
    const WindowView view = ViewOf(*form_);
    QVERIFY(view.lines.isEmpty());
    QCOMPARE(view.selected, -1);
    // The editors return to their defaults; 167 and 128 are half of the field's 334 and 256.
    QCOMPARE(view.fields, (QStringList{"167", "128", "12", "10", "0"}));
    QVERIFY(!view.animating);
    QVERIFY(!view.animationAllowed);
    QVERIFY(!view.stepButtons);
    QVERIFY(!view.editButtons);
    // Without sources the field is one even grey, 128 in all 334 × 256 pixels.
    QCOMPARE(view.picture, QByteArray(334 * 256, char(128)));
}

// Each row pairs the content of a file with a part of the message expected for it. The words
// folder, missing and pipe are no content: the test function makes that kind of path for them
// instead.
void ScenesTest::badFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("says");
    QTest::newRow("broken JSON") << QByteArray("{\n  \"format\": \"volnaris-scene\"\n  \"version\"")
                                 << "строка 3, столбец 11: ошибка в записи JSON.";
    // The six entries are empty objects, yet the message is about their number, so the count is
    // reported ahead of the missing keys.
    QTest::newRow("a sixth source")
        << QByteArray(R"({"format": "volnaris-scene", "version": 1, "sources": [{}, {}, {}, {},
                         {}, {}]})")
        << ": sources: 6 источников, а допустимо не больше 5.";
    // Sources are numbered from 1 in messages, so the second entry of the list is sources[2].
    QTest::newRow("out of range")
        << QByteArray(TwoSources).replace("\"wavelength\": 14", "\"wavelength\": 31")
        << ": sources[2].wavelength: значение 31 недопустимо; допустимо: целое число от 4 до 30.";
    // The upper limit is the number of sources in this scene, 2, and not the 5 that a scene may
    // hold.
    QTest::newRow("selected beyond the scene's sources")
        << QByteArray(TwoSources).replace("\"selected\": 1", "\"selected\": 3")
        << ": selected: значение 3 недопустимо; допустимо: номер источника от 1 до 2.";
    // 1e400 exceeds the largest double, about 1.8e308. The message has to quote the number as it
    // stands in the file, not as an infinity or a rounded value.
    QTest::newRow("a number beyond a double")
        << QByteArray(TwoSources).replace("\"damping\": 4", "\"damping\": 1e400")
        << ": damping: значение 1e400 недопустимо; допустимо: целое число от 0 до 20.";
    // The markup must reach the message unchanged, as characters to be read.
    QTest::newRow("markup as the format")
        << QByteArray(TwoSources).replace("volnaris-scene", "<b>x</b><img src=/dev/zero>")
        << ": format: значение \"<b>x</b><img src=/dev/zero>\" недопустимо";
    // The list of permitted keys is the one for a version 1 file, without the wall, screen line
    // and ruler of version 2.
    QTest::newRow("unknown key") << QByteArray(TwoSources).replace("\"frame\"", "\"frames\"")
                                 << ": frames: неизвестный ключ; здесь допустимы: format, "
                                    "version, title, description, sources, selected, damping, "
                                    "frame, field.";
    QTest::newRow("wrong format")
        << QByteArray(TwoSources).replace("volnaris-scene", "volnaris-picture")
        << ": format: значение \"volnaris-picture\" недопустимо; допустимо: \"volnaris-scene\".";
    QTest::newRow("empty file") << QByteArray() << ": файл пуст";
    QTest::newRow("folder") << QByteArray("folder") << ": это папка, а не файл сцены (*.volnaris).";
    QTest::newRow("missing") << QByteArray("missing") << ": не удалось прочитать: файл не найден.";
    QTest::newRow("pipe") << QByteArray("pipe")
                          << ": это не обычный файл (канал, устройство или сокет), а файл сцены "
                             "(*.volnaris).";
}

// Runs one bad file through both ways in, the menu and the opening at start. In both a single
// message must appear and the window must stay exactly as it was.
void ScenesTest::badFilesChangeNothing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    QString path = Path("bad.volnaris");
    if (content == "folder") {
        path = Path("folder.volnaris");
        QVERIFY(QDir().mkpath(path));
    } else if (content == "pipe") {
        // Opening a pipe for reading would wait for a writer: the window would stop answering.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (content != "missing") {
        WriteText(path, content);
    }
    // Two sources, a damping and a phase other than the defaults, so a partly applied file would
    // show in the snapshot.
    AddSource(*form_, 60, 50, 9, 7, 30);
    AddSource(*form_, 250, 180, 16, 10, 0);
    Control<QSlider>(*form_, "TrackDelta")->setValue(3);
    Click(*form_, "BtnInc");
    const WindowView before = ViewOf(*form_);

    OpenScene(path);
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QCOMPARE(world_.messages[0].caption, QStringLiteral("Волнарис"));
    // The message belongs to the window that opened the file.
    QCOMPARE(world_.messages[0].owner, form_.get());
    const QString text = world_.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("Не удалось открыть сцену \"%1\"").arg(path)),
             qPrintable(text));
    // Only part of the message is compared, as some of the expected texts leave out its end.
    QVERIFY2(text.contains(says), qPrintable(text));
    QCOMPARE(ViewOf(*form_), before);

    // A bad file at start leaves the window empty.
    FakeWorld fresh;
    // This window has its own world, so its messages are counted from zero.
    auto started = ShowForm(fresh);
    const WindowView empty = ViewOf(*started);
    QVERIFY(!started->OpenSceneFile(path));
    QCOMPARE(fresh.messages.size(), std::size_t{1});
    QCOMPARE(ViewOf(*started), empty);
}

// File names may hold characters that break a message or change how it reads. The window and the
// command line renderer must both write them as visible escapes, so one file has one name in both.
void ScenesTest::strangeNamesShowAsTheRendererShowsThem() {
    // A line break, an escape sequence and a right-to-left override, which would draw the rest
    // of the line reversed.
    const QString path = Path(QStringLiteral("урок\n\x1b[2J\u202Egnp.volnaris"));
    // The expected name contains a real backslash with n, x1b or u202e after it, the codes in
    // lower case.
    const QString shown = Path(QStringLiteral("урок\\n\\x1b[2J\\u202egnp.volnaris"));
    WriteText(path, "{");
    OpenScene(path);
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QCOMPARE(world_.messages[0].text,
             QStringLiteral("Не удалось открыть сцену \"%1\", строка 1, столбец 2: ошибка в записи "
                            "JSON.")
                 .arg(shown));

    // volnaris-render names the same file the same way.
    std::ostringstream out, err;
    // Exit code 2 goes with a scene that could not be read; the message is in the error stream.
    QCOMPARE(RenderMain({"--scene", QFile::encodeName(path).toStdString(), "-o",
                         Path("out.png").toStdString()},
                        out, err),
             2);
    const QByteArray said = QByteArray::fromStdString(err.str());
    QVERIFY2(said.startsWith("volnaris-render: scene \"" + shown.toUtf8() + "\", line 1"),
             said.constData());

    // And a save into a folder of such a name.
    SaveScene(Path(QStringLiteral("нет\nпапки\u2067/урок")));
    QCOMPARE(world_.messages.size(), std::size_t{2});
    // The name in the message is the one that would have been written, with the extension already
    // added.
    QCOMPARE(world_.messages[1].text,
             QStringLiteral("Не удалось сохранить файл \"%1\": папка не существует.")
                 .arg(Path(QStringLiteral("нет\\nпапки\\u2067/урок.volnaris"))));
}

void ScenesTest::saveNames_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "урок"
                                  << "урок.volnaris";
    QTest::newRow("ends in .volnaris") << "урок.volnaris"
                                       << "урок.volnaris";
    QTest::newRow("another extension") << "урок.json"
                                       << "урок.json.volnaris";
    // The check for the extension distinguishes case, so a name in capitals gets a second
    // extension.
    QTest::newRow("upper case") << "урок.VOLNARIS"
                                << "урок.VOLNARIS.volnaris";
}

void ScenesTest::saveNames() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    AddSource(*form_, 100, 100);
    SaveScene(Path(chosen));
    QVERIFY(world_.messages.empty());
    QVERIFY(QFile::exists(Path(written)));
    // When an extension was added, nothing may be left under the name as it was chosen.
    if (chosen != written) {
        QVERIFY(!QFile::exists(Path(chosen)));
    }
    // The folder was empty, so there was nothing to overwrite and no question to ask.
    QVERIFY(world_.overwriteAsked.empty());
}

// The dialog is given a name without the extension, so it cannot know that the full name is taken.
// The window therefore has to ask itself, about the full name.
void ScenesTest::appendedNameThatExistsIsAskedAbout() {
    WriteText(Path("урок.volnaris"), "earlier");
    AddSource(*form_, 100, 100);
    world_.overwriteAnswer = false;
    SaveScene(Path("урок"));
    QCOMPARE(world_.overwriteAsked, std::vector<QString>{Path("урок.volnaris")});
    // The answer was no, so the earlier bytes must still be there.
    QCOMPARE(ReadAll(Path("урок.volnaris")), QByteArray("earlier"));

    world_.overwriteAnswer = true;
    SaveScene(Path("урок"));
    // The answer was yes, so a scene now stands in place of the earlier text.
    QVERIFY(ReadAll(Path("урок.volnaris")).startsWith("{\n  \"format\": \"volnaris-scene\""));
    // The dialog offers the name confirmed last, with the scene filter.
    QCOMPARE(world_.dialogOffered.back(), Path("урок"));
}

void ScenesTest::failedSaveIsReportedAndLeavesTheEarlierFile() {
    AddSource(*form_, 100, 100);
    SaveScene(Path("missing/урок"));
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QCOMPARE(world_.messages[0].caption, QStringLiteral("Волнарис"));
    QCOMPARE(world_.messages[0].text,
             QStringLiteral("Не удалось сохранить файл \"%1\": папка не существует.")
                 .arg(Path("missing/урок.volnaris")));

    // A folder where the file should go: the folder stays as it was.
    QVERIFY(QDir().mkpath(Path("урок.volnaris")));
    SaveScene(Path("урок.volnaris"));
    QCOMPARE(world_.messages.size(), std::size_t{2});
    // The folder in the way must be neither replaced nor removed.
    QVERIFY(QFileInfo(Path("урок.volnaris")).isDir());
    // Hidden entries are listed too, so a temporary file left behind by the failed save would be
    // found.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"урок.volnaris"});
}

// An empty answer from either dialog means it was cancelled: no message, no change in the window
// and no file.
void ScenesTest::cancelledDialogsDoNothing() {
    AddSource(*form_, 100, 100);
    const WindowView before = ViewOf(*form_);
    world_.dialogAnswers.push_back(QString());
    Control<QAction>(*form_, "NSaveScene")->trigger();
    world_.openAnswers.push_back(QString());
    Control<QAction>(*form_, "NOpenScene")->trigger();
    QVERIFY(world_.messages.empty());
    QCOMPARE(ViewOf(*form_), before);
    QVERIFY(QDir(dir_->path()).isEmpty());
}

// The save dialog of this test ticks the animation while it is open. The scene has to be taken
// after the dialog returns; taken before, it would hold frame 1 and not the picture on the screen.
void ScenesTest::frameIsTakenWhenTheNameIsConfirmed() {
    // The animation goes on while the dialog is open; the file holds the picture left at the end.
    TFormServices services = world_.Services();
    // The dialog's function must exist before the form is built from the services, so it reaches
    // the form through this pointer, which is set right after.
    TMainForm* shown = nullptr;
    services.RunSaveDialog = [&](QWidget*, const platform::TSaveDialog&) {
        for (int i = 0; i < 3; ++i) {
            Tick(*shown);
        }
        return std::optional<QString>(Path("running"));
    };
    TMainForm form(services);
    shown = &form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    AddSource(form, 100, 100);
    Control<QCheckBox>(form, "CheckAnim")->click();
    Control<QTimer>(form, "Draw")->stop();  // ticks are given by hand
    Tick(form);
    Control<QAction>(form, "NSaveScene")->trigger();
    QVERIFY(world_.messages.empty());
    // One tick before the dialog and three during it make 4.
    QVERIFY(ReadAll(Path("running.volnaris")).contains(R"("frame": 4)"));
    const QByteArray phase = ViewOf(form).phase;
    QVERIFY(form.OpenSceneFile(Path("running.volnaris")));
    // The frame number in the file is enough to get the same phase back, bit for bit.
    QCOMPARE(ViewOf(form).phase, phase);
}

void ScenesTest::experimentsOpenAsTheCommandLineRendersThem() {
    // The first folder does not exist, so the search has to go on to the second.
    world_.dataFolders = {Path("nowhere"), QStringLiteral(VOLNARIS_RESOURCES_DIR)};
    // The form from init was built before the folders were set, so a new one is made that knows
    // them.
    form_ = ShowForm(world_);
    auto* menu = Control<QMenu>(*form_, "NExperiments");
    QVERIFY(menu->isEnabled());
    const QDir experiments(QStringLiteral(VOLNARIS_RESOURCES_DIR "/experiments"));
    // Sorted by name, the order in which the menu is expected to list the files.
    const QStringList files = experiments.entryList({"*.volnaris"}, QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 8);
    QCOMPARE(menu->actions().size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        const QString file = experiments.filePath(files[i]);
        QAction* item = menu->actions()[i];
        QCOMPARE(item->objectName(), QStringLiteral("NExperiment%1").arg(i + 1));
        const QByteArray text = ReadAll(file);
        // A title is looked for as raw text in the file, which works for titles that need no
        // escaping in JSON or in a menu.
        QVERIFY2(text.contains("\"title\": \"" + item->text().toUtf8() + "\""), qPrintable(file));
        QVERIFY(!item->statusTip().isEmpty());
        QVERIFY(text.contains("\"description\": \"" + item->statusTip().toUtf8() + "\""));
        QCOMPARE(item->toolTip(), item->statusTip());

        Control<QCheckBox>(*form_, "CheckAnim")->setChecked(false);
        item->trigger();
        QVERIFY2(world_.messages.empty(), qPrintable(file));

        const QString png = Path(QStringLiteral("%1.png").arg(i));
        std::ostringstream out, err;
        QCOMPARE(RenderMain({"--scene", file.toStdString(), "-o", png.toStdString()}, out, err), 0);
        const QImage rendered(png);
        const TSimulationState& s = form_->State();
        QCOMPARE(rendered.size(), QSize(s.FieldWidth, s.FieldHeight));
        // Compared row by row over the field's width, because QImage pads its rows to a multiple
        // of 4 bytes: 334 pixels take 336.
        for (int y = 0; y < s.FieldHeight; ++y) {
            QVERIFY2(std::memcmp(rendered.constScanLine(y), s.FieldImage.row(y),
                                 static_cast<std::size_t>(s.FieldWidth)) == 0,
                     qPrintable(QStringLiteral("%1, row %2").arg(files[i]).arg(y)));
        }
        // The renderer's output ends up the same as the amplitude in the window, so both worked
        // from the same scene.
        QCOMPARE(QByteArray::fromStdString(out.str()),
                 QByteArray("max_amplitude ") + QByteArray::number(s.MaxAmplitude) + '\n');
    }
}

// A broken experiment stays in the menu and explains itself when chosen. Files with another
// extension are not listed.
void ScenesTest::unreadableExperimentIsListedByItsNameAndSaysWhy() {
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("experiments")));
    WriteText(Path("experiments/01-two.volnaris"), TwoSources);
    WriteText(Path("experiments/02-broken.volnaris"), "{");
    WriteText(Path("experiments/03-not-a-scene.txt"), "not listed");
    world_.dataFolders = {dir_->path()};
    form_ = ShowForm(world_);
    auto* menu = Control<QMenu>(*form_, "NExperiments");
    QCOMPARE(menu->actions().size(), 2);
    // This file is readable but has no title, so its name without the extension is shown instead.
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("01-two"));
    QCOMPARE(menu->actions()[1]->text(), QStringLiteral("02-broken"));

    menu->actions()[0]->trigger();
    const WindowView opened = ViewOf(*form_);
    QCOMPARE(opened.lines.size(), 2);
    menu->actions()[1]->trigger();
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QVERIFY(world_.messages[0].text.contains(QStringLiteral("02-broken.volnaris\", строка 1")));
    // The failed choice must leave the experiment opened before it in place.
    QCOMPARE(ViewOf(*form_), opened);
}

// One data folder is missing and the other has an experiments folder with nothing in it. Either
// way there is nothing to list, so the menu is empty and disabled.
void ScenesTest::noExperimentsFolderLeavesTheMenuDisabled() {
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("experiments")));
    world_.dataFolders = {Path("nowhere"), dir_->path()};
    form_ = ShowForm(world_);
    auto* menu = Control<QMenu>(*form_, "NExperiments");
    QVERIFY(!menu->isEnabled());
    QVERIFY(menu->actions().isEmpty());
}

void ScenesTest::experimentTextsShowAsWritten() {
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("experiments")));
    const QString title = QStringLiteral("Свет & <b>тень</b>");
    const QString description = QStringLiteral("<img src=\"missing.png\"> & <i>курсив</i>");
    QByteArray scene = TwoSources;
    // The texts are inserted just before the selected key. Quotes inside the description get a
    // backslash, as JSON requires; the title has none.
    scene.replace("\"selected\"", "\"title\": \"" + title.toUtf8() + "\", \"description\": \"" +
                                      QByteArray(description.toUtf8()).replace("\"", "\\\"") +
                                      "\", \"selected\"");
    WriteText(Path("experiments/01-markup.volnaris"), scene);
    world_.dataFolders = {dir_->path()};
    form_ = ShowForm(world_);
    // value(0) gives a null pointer for an empty list, so the next line can fail the test in an
    // orderly way.
    const QAction* item = Control<QMenu>(*form_, "NExperiments")->actions().value(0);
    QVERIFY(item != nullptr);
    // Qt takes a single & in a menu text as the mark of a shortcut letter, so it has to be doubled
    // to be seen.
    QCOMPARE(item->text(), QStringLiteral("Свет && <b>тень</b>"));
    QTextDocument tip;
    // Qt may read a tool tip as HTML. Reading it the same way here has to give back the words of
    // the file, tags included.
    tip.setHtml(item->toolTip());
    QCOMPARE(tip.toPlainText(), description);
}

// Unicode has characters that turn the direction of the text after them or take no room at all. In
// menu, tips and note they must appear as written codes, so the reader sees what the file holds.
void ScenesTest::experimentTextsShowEscapedWhereTheyWouldTurnOrHideText() {
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("experiments")));
    QByteArray scene = TwoSources;
    scene.replace("\"selected\"", QStringLiteral("\"title\": \"Свет\u202Eтень\", \"description\": "
                                                 "\"до\u2066после\u2069 и\u200Bещё\", \"selected\"")
                                      .toUtf8());
    WriteText(Path("experiments/01-turned.volnaris"), scene);
    // A file that does not read is listed by its name.
    WriteText(Path(QStringLiteral("experiments/02-\u202Eturned.volnaris")), "{");
    world_.dataFolders = {dir_->path()};
    form_ = ShowForm(world_);
    const QList<QAction*> items = Control<QMenu>(*form_, "NExperiments")->actions();
    QCOMPARE(items.size(), 2);
    const QString title = QStringLiteral("Свет\\u202eтень");
    const QString description = QStringLiteral("до\\u2066после\\u2069 и\\u200bещё");
    QCOMPARE(items[0]->text(), title);
    QCOMPARE(items[0]->toolTip(), description);
    QCOMPARE(items[0]->statusTip(), description);
    QCOMPARE(items[1]->text(), QStringLiteral("02-\\u202eturned"));

    items[0]->trigger();
    QVERIFY(world_.messages.empty());
    // The note window has to show the same escaped texts as the menu.
    QCOMPARE(form_->ExperimentNote()->Title(), title);
    QCOMPARE(form_->ExperimentNote()->Description(), description);
}

// A scene made for a smaller field is moved by half the difference of the sizes, and the picture
// around it has to be the same as in its own field.
void ScenesTest::aSceneOpensInTheMiddleOfALargerField() {
    form_->resize(form_->width() + 301, form_->height() + 120);
    // The field takes its new size when the resize is handled, so the test waits for it.
    QTRY_COMPARE(form_->State().FieldWidth, 334 + 301);
    QCOMPARE(form_->State().FieldHeight, 256 + 120);
    WriteText(Path("two.volnaris"), TwoSources);
    OpenScene(Path("two.volnaris"));
    QVERIFY(world_.messages.empty());
    const TSimulationState& s = form_->State();
    // Half of 301 and 120 in whole numbers: 150 and 60.
    const QPoint shift(150, 60);
    QCOMPARE(QPoint(s.Sources[1].X, s.Sources[1].Y), QPoint(100, 60) + shift);
    QCOMPARE(QPoint(s.Sources[2].X, s.Sources[2].Y), QPoint(200, 90) + shift);

    // Around the sources, the picture the scene has in its own field.
    const SceneReadResult read = ReadSceneFile(Path("two.volnaris").toStdString());
    QVERIFY(read.scene);
    const std::unique_ptr<TSimulationState> own = MakeSimulation(*read.scene);
    RenderField(*own);
    for (int y = 0; y < own->FieldHeight; ++y) {
        // Row y of the scene's own picture is compared with row y + 60 of the window, starting 150
        // pixels in. The frame around that part is left out.
        QVERIFY2(std::memcmp(own->FieldImage.row(y), s.FieldImage.row(y + shift.y()) + shift.x(),
                             static_cast<std::size_t>(own->FieldWidth)) == 0,
                 qPrintable(QStringLiteral("row %1").arg(y)));
    }

    // Saved as it is shown: the moved sources in the window's field.
    SaveScene(Path("centred"));
    const QByteArray text = ReadAll(Path("centred.volnaris"));
    // The first source was at (100, 60); the shift makes it (250, 120). The field saved is 334 +
    // 301 by 256 + 120.
    QVERIFY2(text.contains(R"("x": 250, "y": 120)"), text.constData());
    QVERIFY2(text.contains(R"("field": {"width": 635, "height": 376})"), text.constData());
}

// A scene made for a field larger than the window's is not moved to fit. Its source at (500, 300)
// keeps its place, although that lies outside the 334 × 256 shown.
void ScenesTest::aSceneKeepsItsCoordinatesInASmallerField() {
    WriteText(Path("big.volnaris"), R"({"format": "volnaris-scene", "version": 1, "sources": [
        {"x": 500, "y": 300, "wavelength": 9, "amplitude": 7, "phase": 45}],
        "field": {"width": 1000, "height": 600}})");
    OpenScene(Path("big.volnaris"));
    QVERIFY(world_.messages.empty());
    const TSimulationState& s = form_->State();
    QCOMPARE(QPoint(s.Sources[1].X, s.Sources[1].Y), QPoint(500, 300));
    QCOMPARE(QSize(s.FieldWidth, s.FieldHeight), QSize(334, 256));
}

void ScenesTest::theExperimentWindowShowsTheOpenedScene() {
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("experiments")));
    WriteText(Path("experiments/01-two.volnaris"),
              R"({"format": "volnaris-scene", "version": 1, "title": "Два <b>источника</b>",
                  "description": "Полосы & узлы.",
                  "sources": [{"x": 100, "y": 60, "wavelength": 9, "amplitude": 7, "phase": 45}]})");
    world_.dataFolders = {dir_->path()};
    form_ = ShowForm(world_);
    // The note window does not exist until an experiment is opened; later openings reuse it, so
    // the pointer taken below stays in use to the end.
    QCOMPARE(form_->ExperimentNote(), nullptr);

    Control<QMenu>(*form_, "NExperiments")->actions()[0]->trigger();
    TExperimentNote* note = form_->ExperimentNote();
    QVERIFY(note != nullptr);
    QVERIFY(note->isVisible());
    QCOMPARE(note->windowTitle(), QStringLiteral("Опыт"));
    QCOMPARE(note->Title(), QStringLiteral("Два <b>источника</b>"));
    QCOMPARE(note->Description(), QStringLiteral("Полосы & узлы."));
    // With plain text set, a label shows the tags in a title as characters.
    for (const char* label : {"LabelTitle", "LabelDescription"}) {
        QCOMPARE(note->findChild<QLabel*>(QString::fromLatin1(label))->textFormat(), Qt::PlainText);
    }

    // Closed, a scene without words opened: the menu item says it has none.
    note->close();
    QVERIFY(!note->isVisible());
    WriteText(Path("plain.volnaris"), R"({"format": "volnaris-scene", "version": 1,
        "sources": [{"x": 10, "y": 20, "wavelength": 9, "amplitude": 7, "phase": 45}]})");
    OpenScene(Path("plain.volnaris"));
    // Opening a scene from a file must not bring back a note the user has closed.
    QVERIFY(!note->isVisible());
    auto* item = Control<QAction>(*form_, "NExperimentNote");
    QCOMPARE(item->text(), QStringLiteral("&Описание опыта"));
    item->trigger();
    QVERIFY(note->isVisible());
    // The texts of the experiment shown before must be gone.
    QCOMPARE(note->Title(), QString());
    QCOMPARE(note->Description(), QStringLiteral("У этой сцены нет описания."));

    // Every experiment opens it again.
    note->close();
    Control<QMenu>(*form_, "NExperiments")->actions()[0]->trigger();
    QVERIFY(note->isVisible());
    QCOMPARE(note->Title(), QStringLiteral("Два <b>источника</b>"));
    // The scene and the field have the same size here, so there is no shift to report.
    QCOMPARE(note->Shift(), QString());

    // Centred in a larger field, its description's coordinates are off by the shift: it says so.
    form_->resize(form_->width() + 300, form_->height() + 120);
    QTRY_COMPARE(form_->State().FieldWidth, 334 + 300);
    Control<QMenu>(*form_, "NExperiments")->actions()[0]->trigger();
    // The field is 300 wider, so the source moves by 150.
    QCOMPARE(form_->State().Sources[1].X, 100 + 150);
    QCOMPARE(note->Shift(), QStringLiteral("Опыт поставлен в середину поля: к координатам из "
                                           "описания прибавьте 150 по x и 60 по y."));
}

// A new scale is stored at once but takes effect at the next start. The window offers to restart;
// if the user agrees, the scene is handed over as text and this window closes.
void ScenesTest::aNewScaleIsKeptAndRestartsWithTheScene() {
    QVERIFY(Control<QAction>(*form_, "NScale100")->isChecked());
    AddSource(*form_, 60, 50, 9, 7, 30);
    AddSource(*form_, 250, 180, 16, 10, 0);
    Click(*form_, "BtnInc");

    // Declined: kept for the next start, the window stays.
    Control<QAction>(*form_, "NScale150")->trigger();
    QCOMPARE(world_.scalesStored, std::vector<int>{150});
    QCOMPARE(world_.restartAsked, std::vector<int>{150});
    QVERIFY(world_.restartedWith.empty());
    QVERIFY(form_->isVisible());

    // Back to the scale it runs at: nothing to ask.
    Control<QAction>(*form_, "NScale100")->trigger();
    QCOMPARE(world_.scalesStored, (std::vector<int>{150, 100}));
    // Still the one question from before: choosing the current scale is stored without asking.
    QCOMPARE(world_.restartAsked.size(), std::size_t{1});

    // Accepted: started again with the scene, and this window closes.
    world_.restartAnswer = true;
    // Taken before the choice, since the window closes during trigger().
    const WindowView shown = ViewOf(*form_);
    Control<QAction>(*form_, "NScale200")->trigger();
    QCOMPARE(world_.restartedWith.size(), std::size_t{1});
    QVERIFY(!form_->isVisible());
    auto restarted = ShowForm(world_);
    QVERIFY(restarted->OpenSceneText(world_.restartedWith[0]));
    // A window that opens the handed-over text has to look exactly like the one that closed.
    QCOMPARE(ViewOf(*restarted), shown);
}

// Text handed over at a restart has no file name, so the message describes where it came from.
// Both failures must leave the window unchanged.
void ScenesTest::aHandedOverSceneThatDoesNotOpenIsNamedAsSuch() {
    AddSource(*form_, 60, 50, 9, 7, 30);
    const WindowView before = ViewOf(*form_);
    QVERIFY(!form_->OpenSceneText("{"));
    // One byte above the limit. The text is blank, so the message has to be about the size and not
    // about the JSON.
    QVERIFY(!form_->OpenSceneText(std::string(MaxSceneFileBytes + 1, ' ')));
    QCOMPARE(world_.messages.size(), std::size_t{2});
    QCOMPARE(world_.messages[0].text,
             QStringLiteral("Не удалось открыть сцену (сцена, переданная при перезапуске), "
                            "строка 1, столбец 2: ошибка в записи JSON."));
    QCOMPARE(world_.messages[1].text,
             QStringLiteral("Не удалось открыть сцену (сцена, переданная при перезапуске): "
                            "текст больше 65536 байт, а сцена — небольшой текст JSON."));
    QCOMPARE(ViewOf(*form_), before);
}

void ScenesTest::startsAtTheScaleItRunsAt() {
    world_.scalePercent = 125;
    // Built anew, because the scale was changed after init had made its form.
    form_ = ShowForm(world_);
    QVERIFY(Control<QAction>(*form_, "NScale125")->isChecked());
    QVERIFY(!Control<QAction>(*form_, "NScale100")->isChecked());
}

void ScenesTest::onlyScalesThatFitTheScreenAreOffered() {
    // The offscreen screen is 800 × 800: the window's smallest frame, some 490 × 440 at 100 %,
    // fits at 150 % but not at 200 %.
    QCOMPARE(form_->screen()->availableGeometry().size(), QSize(800, 800));
    // The menu is not opened on the screen, so the signal that goes with opening it is sent by
    // hand; the entries are expected to be up to date after it.
    emit Control<QMenu>(*form_, "NScale")->aboutToShow();
    for (const auto& [name, offered] :
         {std::pair{"NScale100", true}, std::pair{"NScale125", true}, std::pair{"NScale150", true},
          std::pair{"NScale200", false}}) {
        auto* item = Control<QAction>(*form_, name);
        // By the sizes above, 150 % needs about 735 × 660 and fits, while 200 % needs about 980 ×
        // 880 and does not.
        QVERIFY2(item->isEnabled() == offered, name);
        // The explanation appears on an entry exactly when that entry is disabled.
        QCOMPARE(item->toolTip().startsWith(QStringLiteral("Окно в этом масштабе")), !offered);
    }
}

// The screen line and the ruler belong to the scene: opening a file sets both tools and their menu
// marks, saving writes them, and a file without them clears them.
void ScenesTest::theScreenLineAndTheRulerTravelWithTheScene() {
    WriteText(Path("young.volnaris"), R"({"format": "volnaris-scene", "version": 2, "sources": [
        {"x": 152, "y": 10, "wavelength": 6, "amplitude": 10, "phase": 0}],
        "screenLine": {"x1": 0, "y1": 210, "x2": 333, "y2": 210},
        "ruler": {"x1": 10, "y1": 20, "x2": 40, "y2": 60}})");
    OpenScene(Path("young.volnaris"));
    QVERIFY(world_.messages.empty());
    QCOMPARE(form_->ScreenLineTool().Segment(), std::optional<TSegment>({0, 210, 333, 210}));
    QCOMPARE(form_->Ruler().Segment(), std::optional<TSegment>({10, 20, 40, 60}));
    QVERIFY(Control<QAction>(*form_, "NScreenLine")->isChecked());
    QVERIFY(Control<QAction>(*form_, "NRuler")->isChecked());
    // The graph belongs to the screen line and appears with it, without a separate action.
    QVERIFY(form_->ScreenGraph() != nullptr && form_->ScreenGraph()->isVisible());

    // Saved again as they are.
    SaveScene(Path("again"));
    // Read back with the scene reader, so the check is on the values and not on the layout of the
    // text.
    const SceneReadResult again = ReadSceneFile(Path("again.volnaris").toStdString());
    QVERIFY(again.scene);
    QCOMPARE(again.scene->ScreenLine, std::optional<TSegment>({0, 210, 333, 210}));
    QCOMPARE(again.scene->Ruler, std::optional<TSegment>({10, 20, 40, 60}));

    // A scene without them takes them away.
    WriteText(Path("plain.volnaris"), TwoSources);
    OpenScene(Path("plain.volnaris"));
    QVERIFY(!form_->ScreenLineTool().Segment());
    QVERIFY(!form_->Ruler().Segment());
    QVERIFY(!Control<QAction>(*form_, "NScreenLine")->isChecked());
    QVERIFY(!Control<QAction>(*form_, "NRuler")->isChecked());
    // The graph window still exists after the line is gone; it is hidden.
    QVERIFY(!form_->ScreenGraph()->isVisible());
}

QTEST_MAIN(ScenesTest)
#include "ScenesTest.moc"
