#include "PlainText.h"

#include <QTextDocument>

namespace volnaris::platform {

QString PlainToolTip(const QString& text) {
    // Qt's own test: what it would not take for rich text shows as written already.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

QString PlainMenuText(const QString& text) {
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace volnaris::platform
