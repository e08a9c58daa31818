#pragma once

#include <memory>

#include "FileDialog.h"

class QFileDialog;
class QWidget;

namespace volnaris::platform {

/** Asks whether an existing file `path` may be replaced; true for yes. */
using TOverwriteFn = std::function<bool(QWidget* owner, const QString& title, const QString& path)>;

/** A save-file dialog: a file dialog run by RunFileDialog or a stand-in. */
using TSaveDialog = TFileDialog;
using TSaveDialogFn = TFileDialogFn;

/** Qt's own save dialog with the settings of `dialog`: asks before overwriting, no default
 * suffix, types by name. */
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, const TSaveDialog& dialog);

/** Runs MakeFileDialog's dialog modally. */
std::optional<QString> RunFileDialog(QWidget* owner, const TSaveDialog& dialog);

/** The file dialog's own overwrite question, asked by the program. */
bool AskOverwrite(QWidget* owner, const QString& title, const QString& path);

}  // namespace volnaris::platform
