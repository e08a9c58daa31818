// The menu commands: saving the picture, help and exit.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <map>

#include "FormFixture.h"
#include "platform/DataFiles.h"
#include "platform/Edit.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

// QVERIFY returns from the function it stands in, so a failed open leaves only this helper: the
// failure is recorded, but the calling test runs on. The file is flushed and closed when the local
// QFile goes out of scope.
void WriteText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened reads as empty, just like a file without content, so the result is
// only telling when compared with bytes that are not empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The saved file holds exactly the visible field of the form, pixel for pixel.
bool HoldsTheField(const QString& path, const TSimulationState& state) {
    const QImage saved(path, "PNG");
    // A missing or unreadable file gives a null image. The format is checked before the rows are
    // compared, because the comparison counts on one byte per pixel.
    if (saved.isNull() || saved.format() != QImage::Format_Grayscale8 ||
        saved.size() != QSize(state.FieldWidth, state.FieldHeight)) {
        return false;
    }
    for (int y = 0; y < state.FieldHeight; ++y) {
        // Only FieldWidth bytes of each row are compared. QImage pads its rows to a multiple of
        // four bytes, so a field 334 wide has rows of 336 bytes, and the last two mean nothing.
        if (std::memcmp(saved.constScanLine(y), state.FieldImage.row(y), state.FieldWidth) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Qt Test runs init and cleanup around each test function and, where there is data, around each
// row, so no row sees the form, the fakes or the files of another. A slot ending in _data supplies
// the rows for the slot of the same name without that ending.
class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveNames_data();
    void saveNames();
    void saveWritesTheWholeVisibleField();
    void saveWithoutSourcesIsGray();
    void cancelWritesNothing();
    void dialogOpensWithTheNameConfirmedLast();
    void appendedNameThatExistsIsAskedAbout();
    void failedWriteIsReportedAndLeavesNoFile_data();
    void failedWriteIsReportedAndLeavesNoFile();
    void failureCausesAreToldInRussian_data();
    void failureCausesAreToldInRussian();
    void help_data();
    void help();
    void helpBuiltIntoTheBuildTree();
    void teacherItemOpensTheTeachersHelp();
    void shortcutsReachTheCommands();
    void exitClosesTheWindow();

private:
    QString Path(const QString& name) const { return dir_->filePath(name); }
    // The answer has to be queued before the action is triggered, because the dialog asks for it
    // while the trigger runs. An answer is used up by one dialog, so a later trigger without a new
    // one counts as cancelled.
    void Save(const QString& chosen) {
        world_.dialogAnswers.push_back(chosen);
        Control<QAction>(*form_, "NSave")->trigger();
    }

    // The form works on this very object: tests change it after the form is shown and expect the
    // commands to notice. It is declared before form_ so that it is also destroyed after it.
    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<QTemporaryDir> dir_;
    // The current folder belongs to the whole process, so a test that changes it would affect the
    // following ones unless it is put back.
    QString startFolder_;
};

void CommandsTest::init() {
    // The fakes are reset before the form is made, so the form starts without answers, messages or
    // failures left by the previous row.
    world_ = FakeWorld();
    form_ = ShowForm(world_);
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    startFolder_ = QDir::currentPath();
}

void CommandsTest::cleanup() {
    // Some tests make the temporary folder current, so the old folder is restored before
    // dir_.reset() deletes it. Otherwise the next init would record a folder that is gone.
    QDir::setCurrent(startFolder_);
    form_.reset();
    dir_.reset();
}

// The suffix is added unless the name ends in exactly ".png" in lower case. So "wave.PNG" becomes
// "wave.PNG.png", and the ".png" in "my.png/wave" doesn't count because it isn't at the end.
void CommandsTest::saveNames_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "wave"
                                  << "wave.png";
    QTest::newRow("ends in .png") << "wave.png"
                                  << "wave.png";
    QTest::newRow("upper case .PNG") << "wave.PNG"
                                     << "wave.PNG.png";
    QTest::newRow(".png inside a folder name") << "my.png/wave"
                                               << "my.png/wave.png";
    QTest::newRow("a bitmap name") << "wave.bmp"
                                   << "wave.bmp.png";
    QTest::newRow("cyrillic") << "волна"
                              << "волна.png";
}

void CommandsTest::saveNames() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // Saving doesn't create missing folders, so the one used by the "my.png/wave" row must be
    // there first. The other rows simply ignore it.
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("my.png")));
    // A source gives the picture a pattern; on a flat gray field, swapped or shifted rows would
    // compare as equal.
    AddSource(*form_, 100, 100, 12);
    Save(Path(chosen));
    QVERIFY(world_.messages.empty());
    QVERIFY(HoldsTheField(Path(written), form_->State()));
    // When a suffix was added, the name as typed must not have been created as well.
    if (chosen != written) {
        QVERIFY(!QFile::exists(Path(chosen)));
    }
    // Nothing existed under the final name, so there was no reason to ask about overwriting.
    QVERIFY(world_.overwriteAsked.empty());
}

void CommandsTest::saveWritesTheWholeVisibleField() {
    AddSource(*form_, 30, 240, 7);  // waves reach into the rows under the bottom strip
    // The menu bar takes its height from the window, so it is added to leave 500 pixels for the
    // rest of the form.
    form_->resize(600, 500 + form_->menuBar()->height());
    // The new field size may arrive only after events are processed, so the check is repeated
    // until it holds or times out. Saving earlier could catch the old size.
    QTRY_COMPARE(form_->State().FieldWidth, 600 - 158);
    Save(Path("big"));
    // The panels take 158 pixels of the width and 143 of the height, so the picture is 442 by 357.
    QCOMPARE(QImage(Path("big.png")).size(), QSize(600 - 158, 500 - 143));
    QVERIFY(HoldsTheField(Path("big.png"), form_->State()));
}

// Without sources no wave moves the level away from 128, so all 334 by 256 pixels must have that
// value. The picture is still written, and no message is needed for the empty table.
void CommandsTest::saveWithoutSourcesIsGray() {
    Save(Path("gray.png"));
    const QImage saved(Path("gray.png"));
    QCOMPARE(saved.size(), QSize(334, 256));
    QCOMPARE(saved.format(), QImage::Format_Grayscale8);
    for (int y = 0; y < saved.height(); ++y) {
        for (int x = 0; x < saved.width(); ++x) {
            QCOMPARE(qGray(saved.pixel(x, y)), 128);
        }
    }
}

void CommandsTest::cancelWritesNothing() {
    Control<QAction>(*form_, "NSave")->trigger();  // no answer: the user cancels
    // The dialog must have been opened once; otherwise the empty folder below would also be
    // explained by a command that did nothing.
    QCOMPARE(world_.dialogOffered.size(), std::size_t{1});
    QVERIFY(QDir(dir_->path()).isEmpty());
    QVERIFY(world_.messages.empty());
}

// Four dialogs open. The first offers nothing, the second offers "first", the third offers "first"
// again because a cancel keeps the remembered name, and the fourth offers "second.png". What is
// remembered is the name as confirmed, without the suffix added for writing.
void CommandsTest::dialogOpensWithTheNameConfirmedLast() {
    Save(Path("first"));
    Control<QAction>(*form_, "NSave")->trigger();  // cancelled
    Save(Path("second.png"));
    Control<QAction>(*form_, "NSave")->trigger();
    QCOMPARE(world_.dialogOffered,
             (std::vector<QString>{QString(), Path("first"), Path("first"), Path("second.png")}));
}

void CommandsTest::appendedNameThatExistsIsAskedAbout() {
    WriteText(Path("wave.png"), "earlier picture");
    world_.overwriteAnswer = false;
    Save(Path("wave"));
    // The question names the file that would really be replaced, with its suffix, and not the
    // "wave" that was chosen.
    QCOMPARE(world_.overwriteAsked, std::vector<QString>{Path("wave.png")});
    QCOMPARE(ReadAll(Path("wave.png")), QByteArray("earlier picture"));

    // With the other answer the same save replaces the file. The count of two shows that the
    // earlier refusal was not remembered as an answer.
    world_.overwriteAnswer = true;
    Save(Path("wave"));
    QCOMPARE(world_.overwriteAsked.size(), std::size_t{2});
    QVERIFY(HoldsTheField(Path("wave.png"), form_->State()));

    // A name confirmed as it is was asked about by the dialog itself.
    Save(Path("wave.png"));
    QCOMPARE(world_.overwriteAsked.size(), std::size_t{2});
}

void CommandsTest::failedWriteIsReportedAndLeavesNoFile_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "no such folder/wave"
                                    << "папка не существует";
    QTest::newRow("a folder of that name") << "folder.png"
                                           << "это имя папки";
    // A name of 300 characters is over the usual limit of 255 for one path component. This cause
    // has no wording of its own, so the system's text for the error is expected.
    QTest::newRow("name too long")
        << QString(300, QChar(u'w')) << QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
}

void CommandsTest::failedWriteIsReportedAndLeavesNoFile() {
    QFETCH(QString, chosen);
    QFETCH(QString, reason);
    // The folder is made for every row, although one row alone collides with it, so that the
    // listing below can expect the same content each time.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder.png")));
    Save(Path(chosen));
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QCOMPARE(world_.messages[0].caption, QStringLiteral("Волнарис"));
    // The message names the file with its suffix, so "wave" is reported as "wave.png". Passing
    // both texts to one arg call fills them in together, so a percent sign in the path can't be
    // taken for a placeholder.
    QCOMPARE(world_.messages[0].text, QStringLiteral("Не удалось сохранить файл \"%1\": %2.")
                                          .arg(PngFileName(Path(chosen)), reason));
    QCOMPARE(world_.messages[0].owner, form_.get());
    // Nothing but the folder made above, which is left as it was.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"folder.png"});
    QVERIFY(QDir(Path("folder.png")).isEmpty());
    // The program goes on: the next save works.
    Save(Path("after"));
    QVERIFY(HoldsTheField(Path("after.png"), form_->State()));
}

// These causes are hard to produce on a real disk, so the step and error number are handed to the
// fake. Several numbers may share one wording, as ENOSPC and EDQUOT do, while one without its own
// wording, here EIO, falls back to the system's text.
void CommandsTest::failureCausesAreToldInRussian_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    const int create = static_cast<int>(WriteStep::CreateFile);
    const int write = static_cast<int>(WriteStep::Write);
    QTest::newRow("missing folder") << create << ENOENT << "папка не существует";
    QTest::newRow("a folder of that name")
        << static_cast<int>(WriteStep::Name) << EISDIR << "это имя папки";
    QTest::newRow("no permission") << create << EACCES << "нет прав на запись";
    QTest::newRow("not permitted") << create << EPERM << "нет прав на запись";
    QTest::newRow("read-only file system") << create << EROFS << "диск защищён от записи";
    QTest::newRow("no space") << write << ENOSPC << "на диске нет места";
    QTest::newRow("quota") << write << EDQUOT << "на диске нет места";
    QTest::newRow("anything else") << write << EIO << QString::fromLocal8Bit(std::strerror(EIO));
}

void CommandsTest::failureCausesAreToldInRussian() {
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(QString, reason);
    // The enum travels through the data table as an int and is turned back here. The failure must
    // be set before Save, which does the whole write at once.
    world_.saveFailure = std::pair{static_cast<WriteStep>(step), error};
    Save(Path("wave.png"));
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QCOMPARE(world_.messages[0].caption, QStringLiteral("Волнарис"));
    QCOMPARE(world_.messages[0].text,
             QStringLiteral("Не удалось сохранить файл \"%1\": %2.").arg(Path("wave.png"), reason));
}

void CommandsTest::help_data() {
    // Where "VolnarisHelp.chm" is put: in the current folder as `here`, into the program's two
    // data folders as `data`; whether the desktop can open it; which file is handed to the desktop
    // (none, here, first or second) and the message shown, if any.
    QTest::addColumn<QString>("here");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("openable");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* name, const char* here, const char* data, bool openable,
                        const char* opened, const char* message) {
        QTest::newRow(name) << QString(here) << QString(data) << openable << QString(opened)
                            << QString::fromUtf8(message);
    };
    const char* notFound = "Файл справки не найден.";
    const char* notOpened = "Не удалось открыть файл справки.";
    // The rows fix the search order: the current folder, then the data folders in turn. A folder
    // or a dangling link of that name counts as missing and the search goes on, while a link to a
    // real file counts as the file. Subfolders are not searched.
    row("present", "file", "none", true, "here", "");
    row("a link to a file", "link", "none", true, "here", "");
    row("missing", "none", "none", true, "none", notFound);
    row("a dangling link", "dangling", "none", true, "none", notFound);
    row("a folder of that name", "folder", "none", true, "none", notFound);
    row("only beside, in a subfolder", "elsewhere", "none", true, "none", notFound);
    row("here and in a data folder", "file", "first", true, "here", "");
    row("only in the first data folder", "none", "first", true, "first", "");
    row("only in the second data folder", "none", "second", true, "second", "");
    row("in both data folders", "none", "both", true, "first", "");
    row("folders of that name, a file in the second data folder", "folder", "folder, file", true,
        "second", "");
    row("a link in a data folder", "none", "link", true, "first", "");
    row("a dangling link in a data folder", "none", "dangling", true, "none", notFound);
    // The file is still handed to the desktop and so appears as opened; the message tells of the
    // failure that follows.
    row("here, the desktop cannot open it", "file", "none", false, "here", notOpened);
    row("in a data folder, the desktop cannot open it", "none", "first", false, "first", notOpened);
}

void CommandsTest::help() {
    QFETCH(QString, here);
    QFETCH(QString, data);
    QFETCH(bool, openable);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    const QString help = Path("VolnarisHelp.chm");
    if (here == "file") {
        WriteText(help, "help");
    } else if (here == "link") {
        WriteText(Path("real.chm"), "help");
        QVERIFY(QFile::link(Path("real.chm"), help));
    } else if (here == "dangling") {
        // The target is not created anywhere in the test, so the link exists but leads to nothing.
        QVERIFY(QFile::link(Path("gone.chm"), help));
    } else if (here == "folder") {
        QVERIFY(QDir(dir_->path()).mkdir("VolnarisHelp.chm"));
    } else if (here == "elsewhere") {
        QVERIFY(QDir(dir_->path()).mkdir("bin"));
        WriteText(Path("bin/VolnarisHelp.chm"), "help");
    }
    // The second data folder exists only when something is put into it.
    QVERIFY(QDir(dir_->path()).mkpath("share/first"));
    const QString first = Path("share/first/VolnarisHelp.chm");
    const QString second = Path("share/second/VolnarisHelp.chm");
    // This and the next condition are separate, so "both" passes through both of them and puts a
    // file into each data folder.
    if (data == "first" || data == "both") {
        WriteText(first, "help");
    }
    if (data == "second" || data == "both" || data == "folder, file") {
        QVERIFY(QDir(dir_->path()).mkpath("share/second"));
        WriteText(second, "help");
    }
    if (data == "folder, file") {
        // The first data folder gets a folder with the help's name and the second a real file, so
        // the search has to pass over the first match by name.
        QVERIFY(QDir(dir_->path()).mkpath("share/first/VolnarisHelp.chm"));
    } else if (data == "link") {
        WriteText(Path("share/real.chm"), "help");
        QVERIFY(QFile::link(Path("share/real.chm"), first));
    } else if (data == "dangling") {
        QVERIFY(QFile::link(Path("share/gone.chm"), first));
    }
    // The second folder is listed even when it wasn't made, so the search also has to cope with a
    // data folder that doesn't exist.
    world_.dataFolders = {Path("share/first"), Path("share/second")};
    world_.openSucceeds = openable;
    QVERIFY(QDir::setCurrent(dir_->path()));

    Control<QAction>(*form_, "NHelp")->trigger();
    // Translates the word in the data row into the exact list expected from the desktop fake.
    // "none" stands for an empty list, and at() throws on a word that isn't in the map.
    const std::map<QString, std::vector<QString>> handedOver{
        {"none", {}}, {"here", {help}}, {"first", {first}}, {"second", {second}}};
    QCOMPARE(world_.opened, handedOver.at(opened));
    if (message.isEmpty()) {
        QVERIFY(world_.messages.empty());
    } else {
        QCOMPARE(world_.messages.size(), std::size_t{1});
        QCOMPARE(world_.messages[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(world_.messages[0].text, message);
        QCOMPARE(world_.messages[0].owner, form_.get());
    }
}

void CommandsTest::helpBuiltIntoTheBuildTree() {
    // A program run from the build tree, in a folder without the help, opens the one just built.
    world_.dataFolders = platform::ProgramDataFolders();
    QVERIFY(QDir::setCurrent(dir_->path()));
    Control<QAction>(*form_, "NHelp")->trigger();
    QVERIFY(world_.messages.empty());
    const QString built = QStringLiteral(VOLNARIS_BUILT_HELP);
    QCOMPARE(world_.opened, std::vector<QString>{built});
    // A missing file also has size zero, so this checks both that the built help exists and that
    // it has content.
    QVERIFY(QFileInfo(built).size() > 0);
}

void CommandsTest::teacherItemOpensTheTeachersHelp() {
    // Found as F1 finds the help; the student's help beside it is not what it opens.
    QVERIFY(QDir(dir_->path()).mkpath("share"));
    WriteText(Path("share/VolnarisHelp.chm"), "help");
    world_.dataFolders = {Path("share")};
    QVERIFY(QDir::setCurrent(dir_->path()));
    auto* teacher = Control<QAction>(*form_, "NTeacher");
    teacher->trigger();
    // The student's help lies in the searched folder, yet nothing is opened: the item looks for
    // its own file name and doesn't settle for the other one.
    QVERIFY(world_.opened.empty());
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QCOMPARE(world_.messages[0].text, QStringLiteral("Файл справки не найден."));

    WriteText(Path("share/VolnarisTeacher.chm"), "help");
    // The fake collects messages over the whole test, so the one from the first stage is dropped
    // before none is expected.
    world_.messages.clear();
    teacher->trigger();
    QVERIFY(world_.messages.empty());
    QCOMPARE(world_.opened, std::vector<QString>{Path("share/VolnarisTeacher.chm")});

    world_.openSucceeds = false;
    teacher->trigger();
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QCOMPARE(world_.messages[0].caption, QStringLiteral("Ошибка"));
    QCOMPARE(world_.messages[0].text, QStringLiteral("Не удалось открыть файл справки."));

    // Run from the build tree, it opens the one the build compiled.
    world_.dataFolders = platform::ProgramDataFolders();
    // Earlier triggers have already added to this list, the failed one included, so it is emptied
    // to leave the last trigger's entry alone.
    world_.opened.clear();
    world_.openSucceeds = true;
    QVERIFY(QFile::remove(Path("share/VolnarisTeacher.chm")));
    teacher->trigger();
    const QString built = QStringLiteral(VOLNARIS_BUILT_TEACHER_HELP);
    QCOMPARE(world_.opened, std::vector<QString>{built});
    QVERIFY(QFileInfo(built).size() > 0);
}

// Each key is recognised by the trace its command leaves. F1 finds no help in the empty folder and
// shows a message, and Ctrl+S opens a dialog that is cancelled for want of an answer. Alt+F4 comes
// last because it closes the window that receives the keys.
void CommandsTest::shortcutsReachTheCommands() {
    QVERIFY(QDir::setCurrent(dir_->path()));
    QTest::keyClick(form_.get(), Qt::Key_F1);
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(world_.dialogOffered.size(), std::size_t{1});
    QTest::keyClick(form_.get(), Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!form_->isVisible());
}

void CommandsTest::exitClosesTheWindow() {
    Control<QAction>(*form_, "NExit")->trigger();
    // Closing hides the form but doesn't delete it; form_ owns it until cleanup, so it can still
    // be asked.
    QVERIFY(!form_->isVisible());
}

// Supplies main with the application object that widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
