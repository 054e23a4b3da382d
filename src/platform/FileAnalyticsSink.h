#pragma once
#include <string>

#include "platform/AnalyticsSink.h"

namespace platform {

// Appends each event as a JSON line {"t":<wall-clock ms>,"name":"..."} to analytics-<sink>.jsonl in
// the private directory.
class FileAnalyticsSink : public AnalyticsSink {
public:
    explicit FileAnalyticsSink(std::string sinkName);
    void LogEvent(std::string_view name) override;
    const std::string& fileName() const { return fileName_; }

    static std::string FileNameFor(std::string_view sinkName);

private:
    std::string fileName_;
};

}  // namespace platform
