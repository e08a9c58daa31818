#include "OpenDialog.h"

#include <QFileDialog>

namespace volnaris::platform {

bool TOpenDialog::Execute(QWidget* owner) {
    std::optional<QString> chosen = run_(owner, *this);
    if (!chosen) {
        return false;
    }
    FileName = *chosen;
    return true;
}

std::optional<QString> RunOpenFileDialog(QWidget* owner, const TOpenDialog& dialog) {
    QFileDialog fileDialog(owner, dialog.Title);
    // Qt's own dialog, as for saving: the same on every desktop.
    fileDialog.setOption(QFileDialog::DontUseNativeDialog);
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    fileDialog.setFileMode(QFileDialog::ExistingFile);
    fileDialog.setNameFilters(dialog.Filters);
    if (!dialog.Filters.isEmpty()) {
        fileDialog.selectNameFilter(dialog.Filters.front());
    }
    if (!dialog.FileName.isEmpty()) {
        fileDialog.selectFile(dialog.FileName);
    }
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return fileDialog.selectedFiles().front();
}

}  // namespace volnaris::platform
