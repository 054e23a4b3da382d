#pragma once
#include <string_view>

namespace platform {

// One analytics service: takes named events and reports nothing back.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(std::string_view name) = 0;
};

}  // namespace platform
