#pragma once

#include <QString>
#include <functional>

namespace volnaris::platform {

/** Hands a file to whatever the desktop opens it with, true when it was handed over; tests put a
 * recorder in its place. */
using TOpenDocumentFn = std::function<bool(const QString& path)>;

/** Opens the file with the desktop's handler for its type, without waiting for it. False when
 * the desktop has nothing to hand it to. */
bool OpenDocument(const QString& path);

}  // namespace volnaris::platform
