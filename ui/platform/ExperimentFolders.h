#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace volnaris::platform {

/** Gives the folders the ready experiments are looked for in, the first one first. */
using TExperimentFoldersFn = std::function<QStringList()>;

/**
 * The experiment folders of a program whose executable lies in `programFolder`: the one an
 * installation puts beside it (../share/volnaris/experiments), then, when `programFolder` lies
 * inside the build tree, the build's own copy.
 */
QStringList ExperimentFoldersOf(const QString& programFolder);

/** The experiment folders of the running program. */
QStringList ProgramExperimentFolders();

}  // namespace volnaris::platform
