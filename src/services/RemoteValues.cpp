/*
 * Registers a default price for each boost with the remote configuration, then starts a fetch that
 * may replace those defaults. Initialize sets the defaults before FetchDataAsync, so a price can
 * be read before the answer comes. FetchComplete activates the fetched values on success and
 * otherwise only logs. GetRemoteValue reads the remote configuration directly, not the `defaults`
 * list kept here.
 */
#include "services/RemoteValues.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "data/Boosts.h"
#include "platform/Log.h"

namespace game {

std::string RemoteValues::StampText(int64_t ms) {
    int64_t days = ms / 86400000;
    int64_t inDay = (ms % 86400000) / 1000;
    // Civil date from days since 0001-01-01 (proleptic Gregorian), shifted to a March-based era.
    int64_t z = days + 306;
    // An era is 400 years, or 146097 days. Years start in March so that the leap day falls at the
    // end of one. For ms = 0, z is 306, yoe 0, doy 306 and mp 10, which gives day 1, month 1.
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year that began before them, so they need one
    // more: ms = 0 gives year 0 + 1 = 1.
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(inDay / 3600),
                  static_cast<long long>(inDay / 60 % 60), static_cast<long long>(inDay % 60));
    return buf;
}

RemoteValues& RemoteValues::Instance() {
    static RemoteValues values;
    return values;
}

// With the flag cleared, the next Initialize registers the defaults and fetches again.
void RemoteValues::ResetForTests() {
    RemoteValues& r = Instance();
    r.defaults.clear();
    r.is_initialized = false;
}

void RemoteValues::Log(const std::string& msg) { platform::Log::Info("RemoteConfig::" + msg); }

void RemoteValues::Initialize() {
    if (is_initialized) return;
    defaults.clear();
    for (const BoostInfo& boost : kBoostTable)
        defaults.emplace_back(*boost.priceKey, int64_t{kDefaultBoosterPrice});
    std::sort(defaults.begin(), defaults.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    platform::RemoteConfig::SetDefaults(
        std::map<std::string, platform::RemoteConfig::Value>(defaults.begin(), defaults.end()));
    FetchDataAsync();
    is_initialized = true;
}

void RemoteValues::FetchDataAsync() {
    Log("Fetching data...");
    // The callback goes through Instance() and captures nothing, so it holds no pointer of its own
    // while the fetch runs.
    platform::RemoteConfig::FetchAsync(
        std::chrono::hours(kCacheExpirationHours),
        [](const platform::FetchTask& task) { Instance().FetchComplete(task); });
}

void RemoteValues::FetchComplete(const platform::FetchTask& task) {
    // These flags only choose a log line; whether values are activated depends on the status read
    // below.
    if (task.isCanceled)
        Log("Fetch canceled.");
    else if (task.isFaulted)
        Log("Fetch encountered an error.");
    else if (task.isCompleted)
        Log("Fetch completed successfully!");

    const platform::FetchInfo info = platform::RemoteConfig::Info();
    switch (info.lastFetchStatus) {
        case platform::FetchStatus::Pending:
            Log("Latest Fetch call still pending.");
            return;
        case platform::FetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
                Log("Fetch throttled until " + StampText(info.throttledEndTimeMs));
            else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
                Log("Fetch failed for unknown reason");
            return;
        case platform::FetchStatus::Success:
            // Fetched values are put to use here and on no other path, so after a failed or
            // pending fetch no new values are activated.
            platform::RemoteConfig::ActivateFetched();
            Log("Remote data loaded and ready (last fetch time " + StampText(info.fetchTimeMs) + ").");
            return;
        case platform::FetchStatus::NoFetchYet:
            return;
    }
}

RemoteValue RemoteValues::GetRemoteValue(const std::string& key) {
    RemoteValue value;
    value.text = platform::RemoteConfig::GetValue(key).text;
    value.number = platform::RemoteConfig::GetInt(key);
    Log("Getting Remote Value for Key: " + key + " Value:" + value.text);
    return value;
}

}  // namespace game
