#pragma once
#include <string>

namespace game {

// Named events without parameters, sent to the app-event log and to the analytics service.
class CustomAnalytics {
public:
    static void LogEvent(const std::string& name);
};

}  // namespace game
