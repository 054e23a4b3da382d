#pragma once
#include <string>
#include <utility>
#include <vector>

namespace game {

// A value read from the remote configuration; callers read prices as integers.
struct RemoteValue {
    std::string text;
    long long LongValue() const;  // 0 when the text is not a whole number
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

    // Key and default, in the order they are registered.
    std::vector<std::pair<std::string, std::string>> defaults;
    bool is_initialized = false;

    // Back to a fresh instance (tests).
    static void ResetForTests();

private:
    RemoteValues() = default;
    void FetchComplete();
};

}  // namespace game
