#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The build passes where an installed program keeps its data, relative to its executable, and
// where the build tree and the data built into it lie.
#if !defined(VOLNARIS_INSTALLED_DATA_FROM_BIN) || !defined(VOLNARIS_BUILD_TREE) || \
    !defined(VOLNARIS_BUILD_DATA_DIR)
#error "DataFiles.cpp needs the data folder definitions from ui/CMakeLists.txt"
#endif

namespace volnaris::platform {
namespace {

bool Inside(const QString& path, const QString& folder) {
    const QString inner = QFileInfo(path).canonicalFilePath();
    const QString outer = QFileInfo(folder).canonicalFilePath();
    return !inner.isEmpty() && !outer.isEmpty() &&
           (inner == outer || inner.startsWith(outer + QLatin1Char('/')));
}

}  // namespace

QStringList DataFoldersOf(const QString& programFolder) {
    QStringList folders{QDir::cleanPath(
        QDir(programFolder).absoluteFilePath(QStringLiteral(VOLNARIS_INSTALLED_DATA_FROM_BIN)))};
    // Only a program run from its build tree looks there: an installed copy of the same binary
    // must not depend on a folder of the machine it was built on.
    if (Inside(programFolder, QStringLiteral(VOLNARIS_BUILD_TREE))) {
        folders.append(QDir::cleanPath(QStringLiteral(VOLNARIS_BUILD_DATA_DIR)));
    }
    return folders;
}

QStringList ProgramDataFolders() {
    return DataFoldersOf(QCoreApplication::applicationDirPath());
}

QString FindDataFile(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile()) {
            return QDir::cleanPath(file.absoluteFilePath());
        }
    }
    return {};
}

}  // namespace volnaris::platform
