// The menu commands that leave the window: saving the picture, help and exit.
#include <QFile>
#include <QFileInfo>

#include "Unit_mainwin.h"
#include "WriteFailureText.h"

namespace volnaris {
namespace {

const QString HelpFileName = QStringLiteral("VolnarisHelp.chm");
const QString PngSuffix = QStringLiteral(".png");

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
    // The current folder first; then where the help is installed or built, so that F1 also
    // works when the desktop menu starts the program in the home folder.
    const QFileInfo here(HelpFileName);
    const QString help = here.isFile()
                             ? here.absoluteFilePath()
                             : platform::FindDataFile(HelpFileName, services_.DataFolders());
    if (help.isEmpty()) {
        services_.ShowMessage(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Файл справки не найден."));
    } else if (!services_.OpenDocument(help)) {
        services_.ShowMessage(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Не удалось открыть файл справки."));
    }
}

void TMainForm::NExitClick(QObject*) {
    close();
}

}  // namespace volnaris
