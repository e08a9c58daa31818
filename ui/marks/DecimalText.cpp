#include "DecimalText.h"

namespace volnaris {

QString DecimalText(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0) {
        text.remove(0, 1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace volnaris
