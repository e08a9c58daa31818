#include "MessageBox.h"

#include <QMessageBox>

namespace volnaris::platform {

void ShowErrorMessage(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    // The text quotes file names and files: as rich text, <img src=…> would make it read a file.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace volnaris::platform
