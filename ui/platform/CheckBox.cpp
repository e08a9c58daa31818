/*
 * Relays user clicks as Click and emits it by hand for changes from code, where clicked stays
 * silent.
 */
#include "CheckBox.h"

namespace volnaris::platform {

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::clicked, this, &TCheckBox::Click);
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == isChecked()) {
        return;
    }
    setChecked(checked);
    emit Click();
}

}  // namespace volnaris::platform
