#include "SaveDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace volnaris::platform {

bool TSaveDialog::Execute(QWidget* owner) {
    std::optional<QString> chosen = run_(owner, *this);
    if (!chosen) {
        return false;
    }
    FileName = *chosen;
    return true;
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, const TSaveDialog& dialog) {
    auto fileDialog = std::make_unique<QFileDialog>(owner, dialog.Title);
    // Qt's own dialog: the same on every desktop, and reachable from tests.
    fileDialog->setOption(QFileDialog::DontUseNativeDialog);
    fileDialog->setAcceptMode(QFileDialog::AcceptSave);
    fileDialog->setFileMode(QFileDialog::AnyFile);
    fileDialog->setNameFilters(dialog.Filters);
    if (!dialog.Filters.isEmpty()) {
        fileDialog->selectNameFilter(dialog.Filters.front());
    }
    if (!dialog.FileName.isEmpty()) {
        fileDialog->selectFile(dialog.FileName);
    }
    return fileDialog;
}

std::optional<QString> RunFileDialog(QWidget* owner, const TSaveDialog& dialog) {
    const std::unique_ptr<QFileDialog> fileDialog = MakeFileDialog(owner, dialog);
    if (fileDialog->exec() != QDialog::Accepted || fileDialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return fileDialog->selectedFiles().front();
}

bool AskOverwrite(QWidget* owner, const QString& title, const QString& path) {
    const QString question =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName());
    return QMessageBox::warning(owner, title, question, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace volnaris::platform
