#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <memory>

namespace volnaris::platform {

/**
 * Qt's own file dialog (the same on every desktop, and reachable from tests) with the first
 * filter chosen and `fileName` offered. It tells file types by their names alone, never by
 * reading a file: a file whose reading blocks (/proc/kmsg for root, a pipe, a file on a hung
 * network disk) cannot stop the window.
 */
std::unique_ptr<QFileDialog> MakeQtFileDialog(QWidget* owner, const QString& title,
                                              QFileDialog::AcceptMode mode,
                                              QFileDialog::FileMode files,
                                              const QStringList& filters, const QString& fileName);

/** Runs the dialog modally: the chosen file, or nothing when cancelled. */
std::optional<QString> RunQtFileDialog(QFileDialog& dialog);

}  // namespace volnaris::platform
