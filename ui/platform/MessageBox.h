#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace volnaris::platform {

/** Shows an error to the user over `owner`: the error icon, the caption, the text and one OK. */
using TMessageBoxFn =
    std::function<void(QWidget* owner, const QString& caption, const QString& text)>;

/** The real message box: modal over `owner`, the text as plain text, returns when the user has
 * pressed OK. */
void ShowErrorMessage(QWidget* owner, const QString& caption, const QString& text);

}  // namespace volnaris::platform
