#pragma once

#include <functional>

namespace volnaris::fast {

/**
 * Calls body(first, last) for consecutive blocks of `blockRows` rows covering [0, rows), spread
 * over `threads` threads (the caller's among them); returns when every block is done.
 */
void ForEachRowBlock(int rows, int blockRows, int threads,
                     const std::function<void(int first, int last)>& body);

/** The number of threads worth using: one per hardware thread. */
int DefaultThreadCount();

}  // namespace volnaris::fast
