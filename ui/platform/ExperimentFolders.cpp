#include "ExperimentFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The build says where an installed program keeps its data, relative to its executable, and
// where the build tree and the data copied into it lie.
#if !defined(VOLNARIS_INSTALLED_DATA_FROM_BIN) || !defined(VOLNARIS_BUILD_TREE) || \
    !defined(VOLNARIS_BUILD_DATA_DIR)
#error "ExperimentFolders.cpp needs the data folder definitions from ui/CMakeLists.txt"
#endif

namespace volnaris::platform {
namespace {

const QString Experiments = QStringLiteral("experiments");

bool Inside(const QString& path, const QString& folder) {
    const QString inner = QFileInfo(path).canonicalFilePath();
    const QString outer = QFileInfo(folder).canonicalFilePath();
    return !inner.isEmpty() && !outer.isEmpty() &&
           (inner == outer || inner.startsWith(outer + QLatin1Char('/')));
}

}  // namespace

QStringList ExperimentFoldersOf(const QString& programFolder) {
    const QDir installed(
        QDir(programFolder).absoluteFilePath(QStringLiteral(VOLNARIS_INSTALLED_DATA_FROM_BIN)));
    QStringList folders{QDir::cleanPath(installed.absoluteFilePath(Experiments))};
    // Only a program run from its build tree looks there: an installed copy of the same binary
    // must not depend on a folder of the machine it was built on.
    if (Inside(programFolder, QStringLiteral(VOLNARIS_BUILD_TREE))) {
        folders.append(
            QDir::cleanPath(QDir(QStringLiteral(VOLNARIS_BUILD_DATA_DIR)).filePath(Experiments)));
    }
    return folders;
}

QStringList ProgramExperimentFolders() {
    return ExperimentFoldersOf(QCoreApplication::applicationDirPath());
}

}  // namespace volnaris::platform
