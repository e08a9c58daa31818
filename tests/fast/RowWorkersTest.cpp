/*
 * Exercises the pool that splits a frame's rows into blocks and shares them between the caller and
 * helper threads. The tests count visits per row, note which thread ran a block and let one block
 * throw. They read their counters right after forEachRowBlock returns, so they rely on it having
 * waited for every block.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ParallelRows.h"

namespace volnaris::fast {
namespace {

// Frame after frame with a changing number of threads and block size: every row exactly once.
// Slow blocks in every tenth frame make sure the helpers really take part.
TEST(RowWorkers, CoverEveryRowOnceFrameAfterFrame) {
    RowWorkers workers(3);
    // The caller works as well, so three helpers make four threads.
    ASSERT_EQ(workers.threads(), 4);
    const int rows = 1025;
    std::vector<std::atomic<int>> visits(rows);
    std::atomic<int> blocksOffCaller{0};
    for (int frame = 0; frame < 300; ++frame) {
        for (auto& v : visits) {
            v.store(0);
        }
        const int threads = 1 + frame % 6;  // five and six: capped at the four there are
        // Most of these sizes do not divide 1025, so a shorter last block is covered: 40 rows give
        // 25 full blocks and one of 25 rows.
        const int blockRows = 1 + frame % 40;
        const std::thread::id caller = std::this_thread::get_id();
        workers.forEachRowBlock(rows, blockRows, threads, [&](int first, int last) {
            EXPECT_LE(last - first, blockRows);
            for (int y = first; y < last; ++y) {
                visits[static_cast<std::size_t>(y)].fetch_add(1);
            }
            if (std::this_thread::get_id() != caller) {
                blocksOffCaller.fetch_add(1);
            }
            // In frame 10, for example, blocks of at most 11 rows make at least 94 of them, over 9
            // ms of sleep for one thread, which leaves the helpers time to wake and take some.
            if (frame % 10 == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        for (int y = 0; y < rows; ++y) {
            ASSERT_EQ(visits[static_cast<std::size_t>(y)].load(), 1)
                << "frame " << frame << " row " << y;
        }
    }
    EXPECT_GT(blocksOffCaller.load(), 0);
}

TEST(RowWorkers, OneThreadStaysOnTheCaller) {
    RowWorkers workers(2);
    const std::thread::id caller = std::this_thread::get_id();
    // A plain int is enough only because every block must run on the calling thread.
    int blocks = 0;
    workers.forEachRowBlock(100, 10, 1, [&](int, int) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        ++blocks;
    });
    EXPECT_EQ(blocks, 10);
}

TEST(RowWorkers, HandAFailingBlockBackToTheCallerAndCarryOn) {
    RowWorkers workers(2);
    EXPECT_THROW(workers.forEachRowBlock(64, 4, 3,
                                         [](int first, int) {
                                             // Blocks of 4 start at 0, 4, 8 and so on, so exactly
                                             // one of the 16 starts at row 32 and throws.
                                             if (first == 32) {
                                                 throw std::runtime_error("block failed");
                                             }
                                         }),
                 std::runtime_error);
    // The same pool is used again, to show that the failure left no block pending and no helper
    // lost.
    std::atomic<int> covered{0};
    workers.forEachRowBlock(64, 4, 3, [&](int first, int last) { covered += last - first; });
    EXPECT_EQ(covered.load(), 64);
}

}  // namespace
}  // namespace volnaris::fast
