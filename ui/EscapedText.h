#pragma once

#include <QString>
#include <string_view>

namespace volnaris {

/**
 * Text that came from a file, a file name or an argument, escaped as volnaris-render's messages
 * escape it: a newline shows as \n, ESC as \x1b, a right-to-left override as \u202e. The window
 * and the terminal show one name alike, and nothing in it breaks or reorders a dialog.
 */
QString EscapedText(std::string_view bytes);

/** A name Qt holds, escaped from the bytes the file system has for it. */
QString EscapedFileName(const QString& name);

}  // namespace volnaris
