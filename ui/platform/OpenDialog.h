#pragma once

#include <memory>

#include "FileDialog.h"

class QFileDialog;
class QWidget;

namespace volnaris::platform {

/** An open-file dialog: a file dialog run by RunOpenFileDialog or a stand-in. */
using TOpenDialog = TFileDialog;
using TOpenDialogFn = TFileDialogFn;

/** Qt's own open dialog with the settings of `dialog`: only existing files, types by name. */
std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* owner, const TOpenDialog& dialog);

/** Runs MakeOpenFileDialog's dialog modally. */
std::optional<QString> RunOpenFileDialog(QWidget* owner, const TOpenDialog& dialog);

}  // namespace volnaris::platform
