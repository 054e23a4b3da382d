#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/AnalyticsSink.h"

namespace platform {

// Keeps the events in memory, for tests.
class MemoryAnalyticsSink : public AnalyticsSink {
public:
    void LogEvent(std::string_view name) override;
    std::vector<std::string> events() const;
    void Clear();

private:
    mutable std::mutex mu_;
    std::vector<std::string> events_;
};

}  // namespace platform
