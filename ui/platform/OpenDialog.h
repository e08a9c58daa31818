#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace volnaris::platform {

class TOpenDialog;

/** Asks the user for an existing file to open; nothing when cancelled. */
using TOpenDialogFn =
    std::function<std::optional<QString>(QWidget* owner, const TOpenDialog& dialog)>;

/** An open-file dialog that remembers the name confirmed last. */
class TOpenDialog {
public:
    explicit TOpenDialog(TOpenDialogFn run) : run_(std::move(run)) {}

    QString Title;
    QStringList Filters;  ///< the first one is chosen when the dialog opens
    QString FileName;     ///< offered when the dialog opens; the confirmed name afterwards

    /** Runs the dialog; on confirmation stores the name in FileName and returns true. */
    bool Execute(QWidget* owner);

private:
    TOpenDialogFn run_;
};

/** Qt's own open dialog with the settings of `dialog`: only existing files, types by name. */
std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* owner, const TOpenDialog& dialog);

/** Runs MakeOpenFileDialog's dialog modally. */
std::optional<QString> RunOpenFileDialog(QWidget* owner, const TOpenDialog& dialog);

}  // namespace volnaris::platform
