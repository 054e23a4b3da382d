#pragma once
#include <string>

namespace engine {

// "mm:ss": minutes and seconds of a count of seconds, two digits each at the least ("100:00").
std::string ClockText(long long seconds);
// "hh:mm:ss".
std::string ClockTextWithHours(long long seconds);

}  // namespace engine
