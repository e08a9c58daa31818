/*
 * Refits the label to its text after a change of caption or mode; with auto-size off the current
 * size stays.
 */
#include "Label.h"

namespace volnaris::platform {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Markup characters in a caption are shown as written.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    FitText();
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    FitText();
}

void TLabel::FitText() {
    if (autoSize_) {
        resize(sizeHint());
    }
}

}  // namespace volnaris::platform
