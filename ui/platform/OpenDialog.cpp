/*
 * Gives the shared Qt dialog helpers the settings for opening a file.
 */
#include "OpenDialog.h"

#include "QtFileDialog.h"

namespace volnaris::platform {

std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* owner, const TOpenDialog& dialog) {
    return MakeQtFileDialog(owner, dialog.Title, QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                            dialog.Filters, dialog.FileName);
}

std::optional<QString> RunOpenFileDialog(QWidget* owner, const TOpenDialog& dialog) {
    // The temporary pointer lives until the whole expression ends, so the dialog outlasts its
    // modal run.
    return RunQtFileDialog(*MakeOpenFileDialog(owner, dialog));
}

}  // namespace volnaris::platform
