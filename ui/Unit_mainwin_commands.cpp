// The menu commands that leave the window: saving the picture, help and exit.
#include <QFile>
#include <QFileInfo>

#include "Unit_mainwin.h"
#include "WriteFailureText.h"

namespace volnaris {
namespace {

const QString HelpFileName = QStringLiteral("VolnarisHelp.chm");
// The same help opening at the teacher's page: a desktop hands a viewer the file alone, so the
// page to start on is the one written into the file.
const QString TeacherHelpFileName = QStringLiteral("VolnarisTeacher.chm");
const QString PngSuffix = QStringLiteral(".png");

void OpenHelpFile(const QString& name, const TFormServices& services, QWidget* owner) {
    // The current folder first; then where the help is installed or built, so that the help
    // also opens when the desktop menu starts the program in the home folder.
    const QFileInfo here(name);
    const QString help = here.isFile() ? here.absoluteFilePath()
                                       : platform::FindDataFile(name, services.DataFolders());
    if (help.isEmpty()) {
        services.ShowMessage(owner, QStringLiteral("Ошибка"),
                             QStringLiteral("Файл справки не найден."));
    } else if (!services.OpenDocument(help)) {
        services.ShowMessage(owner, QStringLiteral("Ошибка"),
                             QStringLiteral("Не удалось открыть файл справки."));
    }
}

}  // namespace

QString PngFileName(const QString& chosen) {
    return chosen.endsWith(PngSuffix, Qt::CaseSensitive) ? chosen : chosen + PngSuffix;
}

void TMainForm::NSaveClick(QObject*) {
    if (!Dlg->Execute(this)) {
        return;
    }
    const QString name = PngFileName(Dlg->FileName);
    // The dialog asked about the name it was given; a longer name is a different file.
    if (name != Dlg->FileName && QFileInfo::exists(name) &&
        !services_.AskOverwrite(this, Dlg->Title, name)) {
        return;
    }
    const WriteResult written =
        services_.SavePicture(QFile::encodeName(name).toStdString(), ShownField());
    if (!written.ok) {
        services_.ShowMessage(this, windowTitle(), WriteFailureText(written));
    }
}

void TMainForm::NHelpClick(QObject*) {
    OpenHelpFile(HelpFileName, services_, this);
}

void TMainForm::NTeacherClick(QObject*) {
    OpenHelpFile(TeacherHelpFileName, services_, this);
}

void TMainForm::NExitClick(QObject*) {
    close();
}

}  // namespace volnaris
