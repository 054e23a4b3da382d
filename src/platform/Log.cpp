/*
 * Sends each log line to standard error and to the registered sinks, all kept in one mutex-guarded
 * State. Write copies what it needs under the lock and delivers after releasing it. LogCapture is
 * a sink that stores lines for as long as it lives, and UnknownKeys gathers many keys into a
 * single warning.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
struct State {
    std::mutex mu;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int lastId = 0;
    bool echo = true;
};
// Built on first use, so logging also works during the start-up of other static objects.
State& state() {
    static State s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "info";
    }
}
}  // namespace

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Write(LogLevel level, std::string_view text) {
    // Sinks run from this copy with the mutex free; a sink that logs, or adds or removes a sink,
    // would otherwise lock it twice.
    std::vector<Sink> sinks;
    bool echo;
    {
        std::lock_guard lock(state().mu);
        for (auto& [id, s] : state().sinks) sinks.push_back(s);
        echo = state().echo;
    }
    // A string_view need not end in a zero byte, hence the explicit length.
    if (echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    for (auto& s : sinks) s(level, text);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(state().mu);
    // Ids count up from 1 and are not handed out again after a removal.
    state().sinks.push_back({++state().lastId, std::move(sink)});
    return state().lastId;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(state().mu);
    std::erase_if(state().sinks, [id](auto& e) { return e.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(state().mu);
    state().echo = echo;
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel, std::string_view t) { lines_.emplace_back(t); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
bool LogCapture::Contains(std::string_view f) const {
    for (auto& l : lines_)
        if (l.find(f) != std::string::npos) return true;
    return false;
}

void UnknownKeys::Add(const std::string& key) {
    // Only the first key is kept, cut to 80 bytes so that a huge one cannot swell the warning.
    if (count_++ == 0) first_ = key.substr(0, 80);
}

void UnknownKeys::Report(std::string_view owner, std::string_view source) const {
    if (count_ == 0) return;
    Log::Warning(std::string(owner) + ": ignored " + std::to_string(count_) + " unknown setting(s) in " +
                 std::string(source) + ", the first \"" + first_ + "\"");
}

}  // namespace platform
