#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace volnaris::fast {

/**
 * Threads that stay for the life of the object and render the row blocks of frames with the
 * calling thread. Between frames they sleep; a frame wakes them, and the call returns when every
 * block is done, so the caller sees an ordinary synchronous call.
 */
class RowWorkers {
public:
    /** `helpers` threads besides the caller. */
    explicit RowWorkers(int helpers);
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    /** The most threads a frame can use: the helpers and the caller. */
    int threads() const { return static_cast<int>(helpers_.size()) + 1; }

    /**
     * Calls body(first, last) for consecutive blocks of `blockRows` rows covering [0, rows),
     * spread over up to `threads` threads (the caller's among them); returns when every block is
     * done. Blocks are handed out one at a time, so a thread slowed by the rest of the machine
     * simply takes fewer of them. An exception from a block is rethrown here.
     */
    void forEachRowBlock(int rows, int blockRows, int threads,
                         const std::function<void(int first, int last)>& body);

private:
    void helperLoop(int index);
    void drain();
    void recordFailure();

    std::mutex frameMutex_;  // one frame at a time
    std::vector<std::thread> helpers_;

    // The current frame, written before its generation is published.
    const std::function<void(int, int)>* body_ = nullptr;
    int rows_ = 0;
    int blockRows_ = 1;
    int blocks_ = 0;
    int activeHelpers_ = 0;
    std::atomic<int> nextBlock_{0};
    std::exception_ptr failure_;  // written under failureMutex_, read by the caller at the end
    std::mutex failureMutex_;
    std::atomic<bool> failed_{false};

    std::atomic<std::uint32_t> generation_{0};  // bumped to start a frame
    std::atomic<int> helpersBusy_{0};           // helpers still on the current frame
    std::atomic<bool> stopping_{false};
};

/** The workers every frame of the process shares: one thread per hardware thread, in all. */
RowWorkers& SharedRowWorkers();

/** The number of threads worth using: one per hardware thread. */
int DefaultThreadCount();

}  // namespace volnaris::fast
