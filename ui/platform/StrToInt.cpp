/*
 * Passes the text as UTF-8 to the parser that works on bytes.
 */
#include "StrToInt.h"

#include <string_view>

#include "TryStrToInt.h"

namespace volnaris::platform {

bool TryStrToInt(const QString& text, std::int32_t& value) {
    // Named so that the bytes outlive the view into them.
    const QByteArray utf8 = text.toUtf8();
    return volnaris::TryStrToInt(std::string_view(utf8.constData(), utf8.size()), value);
}

}  // namespace volnaris::platform
