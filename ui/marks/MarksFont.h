#pragma once

#include <QFont>

namespace volnaris {

/**
 * The font of every text over the field: the same on the window's field as in a picture saved
 * with the marks, whatever font the painter came with.
 */
QFont MarksFont();

}  // namespace volnaris
