#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace volnaris::platform {

/** Gives the folders that the program's data files are looked for in, the first one first. */
using TDataFoldersFn = std::function<QStringList()>;

/** The data folders of a program whose executable lies in `programFolder`: the share folder of
 * an installed program, then, when `programFolder` lies inside the build tree, the build's own. */
QStringList DataFoldersOf(const QString& programFolder);

/** The data folders of the running program. */
QStringList ProgramDataFolders();

/** The absolute path of the first file `name` (links followed) in `folders`, or an empty string.
 */
QString FindDataFile(const QString& name, const QStringList& folders);

}  // namespace volnaris::platform
