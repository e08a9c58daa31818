#include "QtFileDialog.h"

#include <QFileIconProvider>
#include <QFileInfo>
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

std::unique_ptr<QFileDialog> MakeQtFileDialog(QWidget* owner, const QString& title,
                                              QFileDialog::AcceptMode mode,
                                              QFileDialog::FileMode files,
                                              const QStringList& filters, const QString& fileName) {
    auto dialog = std::make_unique<QFileDialog>(owner, title);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(NameOnlyIcons());
    dialog->setAcceptMode(mode);
    dialog->setFileMode(files);
    dialog->setNameFilters(filters);
    if (!filters.isEmpty()) {
        dialog->selectNameFilter(filters.front());
    }
    if (!fileName.isEmpty()) {
        dialog->selectFile(fileName);
    }
    return dialog;
}

std::optional<QString> RunQtFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

}  // namespace volnaris::platform
