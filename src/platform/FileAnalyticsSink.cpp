#include "platform/FileAnalyticsSink.h"

#include "platform/Json.h"
#include "platform/Storage.h"
#include "platform/WallClock.h"

namespace platform {

std::string FileAnalyticsSink::FileNameFor(std::string_view sinkName) {
    std::string safe;
    for (char c : sinkName) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-';
        safe += plain ? c : '_';  // a sink name never reaches the path as anything but letters
    }
    return "analytics-" + (safe.empty() ? std::string("default") : safe) + ".jsonl";
}

FileAnalyticsSink::FileAnalyticsSink(std::string sinkName) : fileName_(FileNameFor(sinkName)) {}

void FileAnalyticsSink::LogEvent(std::string_view name) {
    std::string line = "{\"t\":" + std::to_string(WallClock::NowMs()) + ",\"name\":";
    Json::AppendQuoted(line, name);
    line += "}\n";
    Storage::Append(fileName_, line);  // failures are logged there; analytics reports nothing back
}

}  // namespace platform
