#include "services/CustomAnalytics.h"

#include "platform/Analytics.h"

namespace game {

// The app-event log first, then the analytics service.
void CustomAnalytics::LogEvent(const std::string& name) {
    platform::Analytics::LogEvent(platform::Analytics::kAppEvents, name);
    platform::Analytics::LogEvent(platform::Analytics::kService, name);
}

}  // namespace game
