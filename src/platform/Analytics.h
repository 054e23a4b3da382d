#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/AnalyticsSink.h"

namespace platform {

// The analytics services by name. A name nobody set gets a FileAnalyticsSink on first use; tests put
// a MemoryAnalyticsSink in its place.
class Analytics {
public:
    static std::shared_ptr<AnalyticsSink> Sink(std::string_view name);
    static void LogEvent(std::string_view sink, std::string_view event);
    static void SetSink(std::string_view name,
                        std::shared_ptr<AnalyticsSink> sink);  // null: back to the file
    static void Reset();                                       // forgets every sink

    static constexpr std::string_view kAppEvents = "appevents";  // the social SDK's app-event log
    static constexpr std::string_view kService = "service";      // the analytics service
};

}  // namespace platform
