// The menu commands that leave the window: saving the picture and help.
#include <QFile>
#include <QFileInfo>

#include "LayoutText.h"
#include "MainFormLayout.h"
#include "SafeFileWriter.h"
#include "Unit_mainwin.h"
#include "WriteFailureText.h"
#include "marks/Marks.h"
#include "tools/FieldRouter.h"

namespace volnaris {
namespace {

const QString HelpFileName = QStringLiteral("VolnarisHelp.chm");
// The same help opening at the teacher's page: a desktop hands a viewer the file alone, so the
// page to start on is the one written into the file.
const QString TeacherHelpFileName = QStringLiteral("VolnarisTeacher.chm");
const QString PngSuffix = QStringLiteral(".png");

}  // namespace

QString PngFileName(const QString& chosen) {
    return chosen.endsWith(PngSuffix, Qt::CaseSensitive) ? chosen : chosen + PngSuffix;
}

std::optional<QString> TMainForm::AskSaveName(platform::TSaveDialog& dialog,
                                              QString (*named)(const QString&)) {
    if (!dialog.Execute(this)) {
        return std::nullopt;
    }
    const QString name = named(dialog.FileName);
    // The dialog asked about the name it was given; a longer name is a different file.
    if (name != dialog.FileName && QFileInfo::exists(name) &&
        !services_.AskOverwrite(this, dialog.Title, name)) {
        return std::nullopt;
    }
    return name;
}

void TMainForm::NSaveClick() {
    const std::optional<QString> name = AskSaveName(*Dlg, PngFileName);
    if (!name) {
        return;
    }
    const WriteResult written =
        services_.SavePicture(QFile::encodeName(*name).toStdString(), ShownField());
    if (!written.ok) {
        Say(FormLayout().Caption, WriteFailureText(written));
    }
}

void TMainForm::NSaveMarkedClick() {
    const std::optional<QString> name = AskSaveName(*Dlg, PngFileName);
    if (!name) {
        return;
    }
    const std::string path = QFile::encodeName(*name).toStdString();
    const std::optional<std::vector<std::uint8_t>> png =
        EncodeMarkedPng(MarkedPicture(ShownField(), *state_, router_->Marks(), Text(sceneTitle_)));
    const WriteResult written =
        png ? WriteFileAtomically(path, *png)
            : WriteResult::contentFailure(path, "the picture could not be encoded as PNG");
    if (!written.ok) {
        Say(FormLayout().Caption, WriteFailureText(written));
    }
}

void TMainForm::NHelpClick() {
    OpenHelpFile(HelpFileName);
}

void TMainForm::NTeacherClick() {
    OpenHelpFile(TeacherHelpFileName);
}

void TMainForm::OpenHelpFile(const QString& name) {
    // The current folder first; then where the help is installed or built, so that the help
    // also opens when the desktop menu starts the program in the home folder.
    const QFileInfo here(name);
    const QString help = here.isFile() ? here.absoluteFilePath()
                                       : platform::FindDataFile(name, services_.DataFolders());
    if (help.isEmpty()) {
        Say(FormLayout().ErrorCaption, QStringLiteral("Файл справки не найден."));
    } else if (!services_.OpenDocument(help)) {
        Say(FormLayout().ErrorCaption, QStringLiteral("Не удалось открыть файл справки."));
    }
}

}  // namespace volnaris
