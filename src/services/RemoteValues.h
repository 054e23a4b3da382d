#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/RemoteConfig.h"

namespace game {

// A value as the remote configuration holds it; callers read prices as whole numbers.
struct RemoteValue {
    std::string text;
    long long number = 0;  // the text read as a whole number; a text that is not one reads as the default
    long long LongValue() const { return number; }
};

// Values that can change without a new build (booster prices in gems), with built-in defaults.
class RemoteValues {
public:
    // Created on first use.
    static RemoteValues& Instance();

    // Registers the defaults with the remote configuration and starts one fetch; runs once.
    void Initialize();
    void FetchDataAsync();
    // The fetched and activated value, else the default.
    RemoteValue GetRemoteValue(const std::string& key);
    static void Log(const std::string& msg);
    // A wall-clock stamp (ms since 1 January of year 1, local time) as "yyyy-mm-dd hh:mm:ss".
    static std::string StampText(int64_t ms);

    // Key and default, in the order they are registered.
    std::vector<std::pair<std::string, platform::RemoteConfig::Value>> defaults;
    bool is_initialized = false;

    static constexpr int kDefaultBoosterPrice = 25;
    static constexpr int kCacheExpirationHours = 5;

    // Back to a fresh instance (tests).
    static void ResetForTests();

private:
    RemoteValues() = default;
    void FetchComplete(const platform::FetchTask& task);
};

}  // namespace game
