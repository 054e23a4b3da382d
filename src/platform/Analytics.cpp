/*
 * Keeps named sinks in one map under one mutex; Sink looks a name up and creates its file sink on
 * a miss, within the same lock, so two threads cannot create it twice.
 */
#include "platform/Analytics.h"

#include <map>
#include <mutex>

#include "platform/FileAnalyticsSink.h"

namespace platform {
namespace {

struct State {
    std::mutex mu;
    std::map<std::string, std::shared_ptr<AnalyticsSink>, std::less<>> sinks;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

std::shared_ptr<AnalyticsSink> Analytics::Sink(std::string_view name) {
    std::lock_guard lock(S().mu);
    auto it = S().sinks.find(name);
    if (it == S().sinks.end())
        it = S().sinks.emplace(std::string(name), std::make_shared<FileAnalyticsSink>(std::string(name)))
                 .first;
    return it->second;
}

// The lock is released before the event is written, and the returned pointer keeps the sink alive
// if it is replaced meanwhile.
void Analytics::LogEvent(std::string_view sink, std::string_view event) { Sink(sink)->LogEvent(event); }

void Analytics::SetSink(std::string_view name, std::shared_ptr<AnalyticsSink> sink) {
    std::lock_guard lock(S().mu);
    if (sink)
        S().sinks.insert_or_assign(std::string(name), std::move(sink));
    else
        S().sinks.erase(std::string(name));
}

void Analytics::Reset() {
    std::lock_guard lock(S().mu);
    S().sinks.clear();
}

}  // namespace platform
