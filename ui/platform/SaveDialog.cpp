#include "SaveDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>

namespace volnaris::platform {
namespace {

/**
 * Icons and types by name. Qt's own provider asks the MIME database, which reads a file's
 * first bytes when its name says nothing, on the dialog's thread.
 */
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) {
            return QFileIconProvider::type(info);  // folders, drives and devices: no reading
        }
        return QMimeDatabase()
            .mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension)
            .comment();
    }
};

// Holds nothing of its own, and must outlive every dialog and the file system model inside it.
NameOnlyIconProvider* NameOnlyIcons() {
    static NameOnlyIconProvider provider;
    return &provider;
}

}  // namespace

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
    fileDialog->setIconProvider(NameOnlyIcons());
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
