/*
 * Builds and runs the save dialog through the shared Qt helpers, and can ask the overwrite
 * question separately with AskOverwrite.
 */
#include "SaveDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "EscapedText.h"
#include "QtFileDialog.h"

namespace volnaris::platform {

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, const TSaveDialog& dialog) {
    // AnyFile also accepts a name that does not exist yet.
    return MakeQtFileDialog(owner, dialog.Title, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                            dialog.Filters, dialog.FileName);
}

std::optional<QString> RunFileDialog(QWidget* owner, const TSaveDialog& dialog) {
    return RunQtFileDialog(*MakeFileDialog(owner, dialog));
}

bool AskOverwrite(QWidget* owner, const QString& title, const QString& path) {
    // The context and wording are those of Qt's own dialog, so an installed Qt catalogue
    // translates the question too.
    const QString question =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(EscapedFileName(QFileInfo(path).fileName()));
    QMessageBox box(QMessageBox::Warning, title, question, QMessageBox::Yes | QMessageBox::No,
                    owner);
    // Enter pressed in haste keeps the existing file.
    box.setDefaultButton(QMessageBox::No);
    // A file name is not HTML; escaped, it breaks no line and turns no text round.
    box.setTextFormat(Qt::PlainText);
    // Closing the box or pressing Escape counts as No.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace volnaris::platform
