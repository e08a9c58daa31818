/*
 * Picks the word form by the last two digits, so 21 gives `one` while 11 and 111 fall through to
 * `many`.
 */
#include "marks/CountText.h"

namespace volnaris {

QString CountWord(std::int64_t n, const QString& one, const QString& few, const QString& many) {
    const std::int64_t last = (n < 0 ? -n : n) % 100;
    if (last % 10 == 1 && last != 11) {
        return one;
    }
    if (last % 10 >= 2 && last % 10 <= 4 && (last < 12 || last > 14)) {
        return few;
    }
    return many;
}

}  // namespace volnaris
