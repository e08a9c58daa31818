/*
 * Asks for a repaint after a changed value; an unchanged one returns early.
 */
#include "ProgressBar.h"

namespace volnaris::platform {

void TProgressBar::SetPosition(int value) {
    if (value == this->value()) {
        return;
    }
    setValue(value);
    update();
}

}  // namespace volnaris::platform
