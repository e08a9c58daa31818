#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "TryStrToInt.h"

namespace volnaris {

/**
 * Reads `text` as exactly `count` integers separated by `separator`, each read strictly as
 * TryStrToInt does ("12,-3,4"). Returns false, with `values` in no particular state, otherwise.
 */
inline bool ReadIntegerList(std::string_view text, char separator, std::size_t count,
                            std::vector<std::int32_t>& values) {
    values.clear();
    for (;;) {
        const std::size_t end = text.find(separator);
        std::int32_t v = 0;
        if (!TryStrToInt(text.substr(0, end), v)) {
            return false;
        }
        values.push_back(v);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return values.size() == count;
}

}  // namespace volnaris
