#pragma once

#include <QString>

namespace volnaris {

/**
 * `value` with `decimals` digits after a decimal comma, as Russian texts write numbers; no minus
 * sign on a value that rounds to zero.
 */
QString DecimalText(double value, int decimals);

}  // namespace volnaris
