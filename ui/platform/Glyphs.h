#pragma once

#include <QIcon>
#include <QString>

namespace volnaris::platform {

/** A 16 × 16 button glyph by its control's name ("BtnInc", "BtnDec", "ButtonDel"). */
QIcon Glyph(const QString& name);

/** The program's icon at 16, 32 and 48 pixels. */
QIcon MainIcon();

}  // namespace volnaris::platform
