/*
 * Runs the injected dialog function; a cancelled run leaves FileName as it was.
 */
#include "FileDialog.h"

namespace volnaris::platform {

bool TFileDialog::Execute(QWidget* owner) {
    std::optional<QString> chosen = run_(owner, *this);
    if (!chosen) {
        return false;
    }
    FileName = *chosen;
    return true;
}

}  // namespace volnaris::platform
