#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace volnaris::platform {

class TFileDialog;

/** Asks the user for a file name; nothing when cancelled. */
using TFileDialogFn =
    std::function<std::optional<QString>(QWidget* owner, const TFileDialog& dialog)>;

/** A file dialog that remembers the name confirmed last; what kind it is, `run` decides. */
class TFileDialog {
public:
    explicit TFileDialog(TFileDialogFn run) : run_(std::move(run)) {}

    QString Title;
    QStringList Filters;  ///< the first one is chosen when the dialog opens
    QString FileName;     ///< offered when the dialog opens; the confirmed name afterwards

    /** Runs the dialog; on confirmation stores the name in FileName and returns true. */
    bool Execute(QWidget* owner);

private:
    TFileDialogFn run_;
};

}  // namespace volnaris::platform
