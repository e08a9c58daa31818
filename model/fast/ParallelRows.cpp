#include "ParallelRows.h"

#include <algorithm>

namespace volnaris::fast {

RowWorkers::RowWorkers(int helpers) {
    helpers_.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
    for (int i = 0; i < helpers; ++i) {
        helpers_.emplace_back([this, i] { helperLoop(i); });
    }
}

RowWorkers::~RowWorkers() {
    stopping_.store(true);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (std::thread& helper : helpers_) {
        helper.join();
    }
}

void RowWorkers::forEachRowBlock(int rows, int blockRows, int threads,
                                 const std::function<void(int first, int last)>& body) {
    const std::lock_guard<std::mutex> frame(frameMutex_);
    blockRows_ = std::max(blockRows, 1);
    rows_ = rows;
    blocks_ = (rows + blockRows_ - 1) / blockRows_;
    body_ = &body;
    activeHelpers_ = std::clamp(std::min(threads, blocks_) - 1, 0, this->threads() - 1);
    failure_ = nullptr;
    failed_.store(false, std::memory_order_relaxed);
    nextBlock_.store(0, std::memory_order_relaxed);
    if (activeHelpers_ > 0) {
        // Every helper wakes and checks in, those not wanted with no work: no helper can still be
        // looking at this frame when the next one is set up.
        helpersBusy_.store(static_cast<int>(helpers_.size()), std::memory_order_relaxed);
        generation_.fetch_add(1, std::memory_order_release);
        generation_.notify_all();
    }
    drain();
    // Wait for helpers still finishing their last block; they announce it on helpersBusy_.
    for (int busy = helpersBusy_.load(std::memory_order_acquire); activeHelpers_ > 0 && busy != 0;
         busy = helpersBusy_.load(std::memory_order_acquire)) {
        helpersBusy_.wait(busy, std::memory_order_acquire);
    }
    body_ = nullptr;
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

void RowWorkers::drain() {
    for (int b = nextBlock_.fetch_add(1, std::memory_order_relaxed); b < blocks_;
         b = nextBlock_.fetch_add(1, std::memory_order_relaxed)) {
        if (failed_.load(std::memory_order_relaxed)) {
            continue;  // a failed frame is abandoned; the caller rethrows
        }
        try {
            (*body_)(b * blockRows_, std::min(rows_, (b + 1) * blockRows_));
        } catch (...) {
            recordFailure();
        }
    }
}

void RowWorkers::recordFailure() {
    const std::lock_guard<std::mutex> lock(failureMutex_);
    if (!failure_) {
        failure_ = std::current_exception();
    }
    failed_.store(true, std::memory_order_relaxed);
}

void RowWorkers::helperLoop(int index) {
    std::uint32_t seen = 0;
    for (;;) {
        generation_.wait(seen, std::memory_order_acquire);
        seen = generation_.load(std::memory_order_acquire);
        if (stopping_.load()) {
            return;
        }
        if (index < activeHelpers_) {
            drain();
        }
        if (helpersBusy_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            helpersBusy_.notify_all();
        }
    }
}

RowWorkers& SharedRowWorkers() {
    // Started on the first frame and joined at exit; threads are never made per frame.
    static RowWorkers workers(DefaultThreadCount() - 1);
    return workers;
}

int DefaultThreadCount() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace volnaris::fast
