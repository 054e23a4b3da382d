#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class FetchStatus { NoFetchYet, Pending, Success, Failure };
enum class FetchFailureReason { None, Error, Throttled };
enum class ValueSource { Static, Default, Remote };

// What the last fetch ended with.
struct FetchInfo {
    FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    int64_t throttledEndTimeMs = 0;  // wall-clock ms; only for Throttled
    int64_t fetchTimeMs = 0;         // wall-clock ms of the last successful fetch
};

// How one FetchAsync ended, as a task would report it.
struct FetchTask {
    bool isCanceled = false;
    bool isFaulted = false;
    bool isCompleted = false;  // true once it ended, whichever way
};

struct RemoteConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;
};

// A local remote-configuration service: defaults set by the game, and values "fetched" from an
// optional remote_config.json in the private directory (an object of texts, numbers or booleans).
// Fetched values take effect when activated. A fetch runs on a worker thread and its callback runs
// on the main thread, from MainThread::Drain().
class RemoteConfig {
public:
    using Value = std::variant<std::string, int64_t, double, bool>;
    using FetchCallback = std::function<void(const FetchTask&)>;

    static void SetDefaults(const std::map<std::string, Value>& defaults);
    // A fetch younger than `cacheExpiration` is not repeated; its values stay.
    static void FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done);
    // Makes the last fetched values the current ones; false when there was nothing new.
    static bool ActivateFetched();
    static FetchInfo Info();

    // The activated remote value, else the default, else "" / 0 / false. A value that does not read
    // as the asked type falls back to the default (logged), so a typo never turns a price into 0.
    static RemoteConfigValue GetValue(std::string_view key);
    static std::string GetString(std::string_view key);
    static int64_t GetInt(std::string_view key);
    static double GetFloat(std::string_view key);
    static bool GetBool(std::string_view key);

    static void Reset();  // waits for a running fetch, then forgets everything (tests)

    static constexpr std::string_view kOverridesFileName = "remote_config.json";
};

}  // namespace platform
