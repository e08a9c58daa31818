#include "MessageBox.h"

#include <QMessageBox>

namespace volnaris::platform {

void ShowErrorMessage(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

}  // namespace volnaris::platform
