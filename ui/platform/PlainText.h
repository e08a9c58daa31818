#pragma once

#include <QString>

namespace volnaris::platform {

/**
 * Text from a file, an argument or a file name as a tool-tip that shows it as written. Qt takes
 * a tool-tip that looks like HTML for rich text, and rich text loads what <img src=…> names.
 */
QString PlainToolTip(const QString& text);

/** The same for a menu item, whose '&' would otherwise mark a shortcut letter. */
QString PlainMenuText(const QString& text);

}  // namespace volnaris::platform
