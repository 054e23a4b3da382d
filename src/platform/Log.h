#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The engine's log. Services put their own prefix in the text ("RemoteConfig::...").
enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Where lines go besides standard error (tests capture them; the runner may silence stderr).
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetEchoToStderr(bool echo);
};

// Collects log lines while it lives; for tests that check a message was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;

private:
    int id_;
    std::vector<std::string> lines_;
};

// The keys of a settings file that its reader does not know: counted, and told in one warning, so a
// file of many never floods the log.
class UnknownKeys {
public:
    void Add(const std::string& key);
    // "OWNER: ignored N unknown setting(s) in SOURCE, the first "KEY"", when there were any.
    void Report(std::string_view owner, std::string_view source) const;

private:
    size_t count_ = 0;
    std::string first_;
};

}  // namespace platform
