#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace volnaris::platform {

class TSaveDialog;

/** Asks the user for a file name to save under; nothing when cancelled. */
using TSaveDialogFn =
    std::function<std::optional<QString>(QWidget* owner, const TSaveDialog& dialog)>;

/** Asks whether an existing file `path` may be replaced; true for yes. */
using TOverwriteFn = std::function<bool(QWidget* owner, const QString& title, const QString& path)>;

/** A save-file dialog that remembers the name confirmed last. */
class TSaveDialog {
public:
    explicit TSaveDialog(TSaveDialogFn run) : run_(std::move(run)) {}

    QString Title;
    QStringList Filters;  ///< the first one is chosen when the dialog opens
    QString FileName;     ///< offered when the dialog opens; the confirmed name afterwards

    /** Runs the dialog; on confirmation stores the name in FileName and returns true. */
    bool Execute(QWidget* owner);

private:
    TSaveDialogFn run_;
};

/** Qt's own save dialog with the settings of `dialog`: asks before overwriting, no default
 * suffix, types by name. */
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, const TSaveDialog& dialog);

/** Runs MakeFileDialog's dialog modally. */
std::optional<QString> RunFileDialog(QWidget* owner, const TSaveDialog& dialog);

/** The file dialog's own overwrite question, asked by the program. */
bool AskOverwrite(QWidget* owner, const QString& title, const QString& path);

}  // namespace volnaris::platform
