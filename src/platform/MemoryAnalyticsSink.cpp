/*
 * Records event names under a mutex, so that threads may log while another reads.
 */
#include "platform/MemoryAnalyticsSink.h"

namespace platform {

void MemoryAnalyticsSink::LogEvent(std::string_view name) {
    std::lock_guard lock(mu_);
    events_.emplace_back(name);
}

std::vector<std::string> MemoryAnalyticsSink::events() const {
    std::lock_guard lock(mu_);
    // Returns a copy, because a reference would outlive the lock.
    return events_;
}

void MemoryAnalyticsSink::Clear() {
    std::lock_guard lock(mu_);
    events_.clear();
}

}  // namespace platform
