#pragma once
#include <cstddef>
#include <functional>

namespace platform {

// Work handed to the main thread by other threads (a finished fetch, for one); the app drains it
// once a frame.
class MainThread {
public:
    static void Post(std::function<void()> fn);  // any thread
    // Runs, in order, what was posted before the call; work posted meanwhile waits for the next
    // Drain. Returns how many ran.
    static size_t Drain();
    static size_t PendingCount();
    static void Clear();  // drops what is waiting (tests)
};

}  // namespace platform
