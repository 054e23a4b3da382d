#include "services/CustomAnalytics.h"

namespace game {

void CustomAnalytics::LogEvent(const std::string&) {}

}  // namespace game
