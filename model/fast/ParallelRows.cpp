#include "ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace volnaris::fast {

void ForEachRowBlock(int rows, int blockRows, int threads,
                     const std::function<void(int first, int last)>& body) {
    const int blocks = (rows + blockRows - 1) / blockRows;
    const int workers = std::clamp(threads, 1, std::max(blocks, 1));
    // Blocks are handed out one at a time, so a thread slowed by the rest of the machine
    // simply takes fewer of them.
    std::atomic<int> next{0};
    auto drain = [&] {
        for (int b = next.fetch_add(1); b < blocks; b = next.fetch_add(1)) {
            body(b * blockRows, std::min(rows, (b + 1) * blockRows));
        }
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(workers - 1));
    for (int t = 1; t < workers; ++t) {
        helpers.emplace_back(drain);
    }
    drain();
}

int DefaultThreadCount() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace volnaris::fast
