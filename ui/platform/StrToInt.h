#pragma once

#include <QString>
#include <cstdint>

namespace volnaris::platform {

/** The whole text as a 32-bit decimal integer (optional sign, digits only); false otherwise. */
bool TryStrToInt(const QString& text, std::int32_t& value);

}  // namespace volnaris::platform
