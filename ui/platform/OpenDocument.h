#pragma once

#include <QString>
#include <functional>

namespace volnaris::platform {

/** Hands a file to whatever the desktop opens it with; tests put a recorder in its place. */
using TOpenDocumentFn = std::function<void(const QString& path)>;

/** Opens the file with the desktop's handler for its type, without waiting or checking. */
void OpenDocument(const QString& path);

}  // namespace volnaris::platform
