#pragma once

#include <QString>
#include <cstdint>

namespace volnaris {

/**
 * The word Russian puts after the number `n`: `one` after 1, 21, 101…, `few` after 2–4, 22–24…,
 * `many` after the rest (5–20, 25–30, 111…).
 */
QString CountWord(std::int64_t n, const QString& one, const QString& few, const QString& many);

}  // namespace volnaris
