#include "OpenDocument.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace volnaris::platform {

bool OpenDocument(const QString& path) {
    // A file URL, never a command line: the name reaches the handler as it is.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace volnaris::platform
