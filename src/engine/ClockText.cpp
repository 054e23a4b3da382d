/*
 * Formats second counts as clock text; the leading field widens instead of wrapping.
 */
#include "engine/ClockText.h"

#include <cstdio>

namespace engine {

std::string ClockText(long long seconds) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", seconds / 60, seconds % 60);
    return buf;
}

std::string ClockTextWithHours(long long seconds) {
    const long long hours = seconds / 3600;
    char buf[64];  // room for any 64-bit hours
    // 3725 gives 1 hour, 62 - 60 = 2 minutes, 5 seconds: "01:02:05".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, seconds / 60 - 60 * hours, seconds % 60);
    return buf;
}

}  // namespace engine
