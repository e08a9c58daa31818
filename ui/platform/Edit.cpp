/*
 * Passes text changes on as Change and filters typed keys when only digits are wanted.
 */
#include "Edit.h"

#include <QApplication>
#include <QKeyEvent>

namespace volnaris::platform {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TEdit::Change);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Backspace, Enter and similar keys carry no printable text, and shortcuts such as Ctrl+V are
    // exempt, so they still reach QLineEdit.
    if (digitsOnly_ && !shortcut && !typed.isEmpty() && typed.at(0).isPrint()) {
        for (const QChar c : typed) {
            if (c < u'0' || c > u'9') {
                QApplication::beep();
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace volnaris::platform
