/*
 * Holds a mutex-guarded queue of functions that any thread may fill and `Drain` empties in posting
 * order.
 */
#include "platform/MainThread.h"

#include <deque>
#include <mutex>

namespace platform {
namespace {

struct Queue {
    std::mutex mu;
    std::deque<std::function<void()>> items;
};

Queue& Q() {
    static Queue q;
    return q;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
    // An empty `std::function` would throw when called in `Drain`.
    if (!fn) return;
    std::lock_guard lock(Q().mu);
    Q().items.push_back(std::move(fn));
}

size_t MainThread::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(Q().mu);
        // Swapping takes the whole batch in one step, so the functions run unlocked and can call
        // `Post` themselves without deadlocking.
        batch.swap(Q().items);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

size_t MainThread::PendingCount() {
    std::lock_guard lock(Q().mu);
    return Q().items.size();
}

void MainThread::Clear() {
    std::lock_guard lock(Q().mu);
    Q().items.clear();
}

}  // namespace platform
