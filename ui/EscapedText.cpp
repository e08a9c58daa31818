/*
 * Runs bytes through Printable for display; a file name is first encoded into a local array that
 * the view borrows.
 */
#include "EscapedText.h"

#include <QFile>

#include "PrintableText.h"

namespace volnaris {

QString EscapedText(std::string_view bytes) {
    return QString::fromStdString(Printable(bytes));
}

QString EscapedFileName(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return EscapedText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace volnaris
