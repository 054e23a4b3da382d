/*
 * Serves settings by layering fetched values over the game's defaults, both kept as text and
 * parsed at each typed read. FetchAsync has RunFetch read the override file into `fetched`, on a
 * worker where threads exist; ActivateFetched copies that into `active`, which is the map GetValue
 * consults before the defaults. One State, guarded by its mutex, carries all of this between the
 * threads, and callbacks are posted to the main thread. New values become visible only when
 * ActivateFetched is called after the fetch has ended.
 */
#include "platform/RemoteConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/FloatChars.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Storage.h"
#include "platform/Threads.h"
#include "platform/WallClock.h"

namespace platform {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;
using Clock = std::chrono::steady_clock;

struct State {
    std::mutex mu;
    Values defaults;
    Values fetched;
    Values active;
    bool fetchedNotActive = false;
    FetchInfo info;
    // Steady clock, so a change of the system time does not make the cache look older or newer.
    std::optional<Clock::time_point> lastSuccess;
    bool inFlight = false;
    std::vector<RemoteConfig::FetchCallback> waiting;
    std::thread worker;

    // What a running fetch uses must be built first, so that it is destroyed after this.
    State() {
        Log::RemoveSink(-1);
        MainThread::PendingCount();
        Storage::IsInitialized();
        WallClock::NowMs();
    }
    ~State() {
        // Destroying a joinable std::thread ends the program, so the worker is waited for.
        if (worker.joinable()) worker.join();
    }
};

State& S() {
    static State s;
    return s;
}

// Defaults become text like the fetched values, so the same parsers serve both.
std::string ToText(const RemoteConfig::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return Json::Double(std::get<double>(v)).text();
}

std::optional<int64_t> ParseInt(const std::string& t) {
    int64_t i = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
    // The integer parse goes first because a double would round large values: 9007199254740993
    // stays exact. Text with a tail such as "12abc" fails here and again below.
    if (ec == std::errc() && end == t.data() + t.size()) return i;
    double d = 0;
    auto [dend, dec] = FloatFromChars(t.data(), t.data() + t.size(), d);
    // "25.0" is still 25; "25.5" is not an integer.
    if (dec == std::errc() && dend == t.data() + t.size() && std::isfinite(d) && d == std::trunc(d) &&
        std::fabs(d) < 9.0e18)
        return int64_t(d);
    return std::nullopt;
}

std::optional<double> ParseFloat(const std::string& t) {
    double d = 0;
    auto [end, ec] = FloatFromChars(t.data(), t.data() + t.size(), d);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<bool> ParseBool(const std::string& t) {
    std::string l;
    for (char c : t) l += char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
        if (l == yes) return true;
    for (const char* no : {"0", "false", "f", "no", "n", "off"})
        if (l == no) return false;
    return std::nullopt;
}

// Reads the value of `key` as T; a bad remote value falls back to the default.
template <class T>
T Read(std::string_view key, std::optional<T> (*parse)(const std::string&), T none, const char* typeName) {
    // GetValue releases the mutex before returning, so locking it again below does not deadlock.
    RemoteConfigValue v = RemoteConfig::GetValue(key);
    if (v.source == ValueSource::Static) return none;
    if (auto r = parse(v.text)) return *r;
    // Only a remote value has a default to fall back on; when that default does not parse either,
    // `none` is returned. Remote "cheap" over default "25", read by GetInt, gives 25.
    std::optional<std::string> fallback;
    if (v.source == ValueSource::Remote) {
        std::lock_guard lock(S().mu);
        if (auto it = S().defaults.find(key); it != S().defaults.end()) fallback = it->second;
    }
    std::optional<T> def = fallback ? parse(*fallback) : std::nullopt;
    Log::Warning("RemoteConfig: the value '" + v.text + "' of " + std::string(key) + " is not " + typeName +
                 "; " + (def ? "using the default " + *fallback : std::string("using none")));
    return def ? *def : none;
}

struct FetchResult {
    bool ok = false;
    Values values;
};

FetchResult ReadOverrides() {
    const std::string file(RemoteConfig::kOverridesFileName);
    FetchResult r;
    if (!Storage::IsInitialized()) {
        Log::Error("RemoteConfig: cannot fetch, the storage is not initialised");
        return r;
    }
    if (!Storage::ExistsAny(file)) {
        // Success with an empty map: once activated, it removes the overrides of an earlier fetch.
        r.ok = true;  // nothing overridden: the defaults are the remote values
        return r;
    }
    auto text = Storage::ReadSettings(file, "RemoteConfig");
    if (!text) return r;
    std::string error;
    auto root = Json::Parse(*text, &error);
    if (!root || !root->IsObject()) {
        Log::Error("RemoteConfig: " + file + " is not a JSON object" +
                   (error.empty() ? "" : " (" + error + ")") + "; the values in force are kept");
        Storage::MoveAside(file, "RemoteConfig: it is not a JSON object");
        return r;
    }
    // Other kinds of value are collected and reported after the loop; they do not fail the fetch.
    UnknownKeys unusable;
    for (auto& m : root->members()) {
        if (m.value.IsString() || m.value.IsNumber())
            r.values[m.key] = m.value.text();
        else if (auto b = m.value.ToBool())
            r.values[m.key] = *b ? "true" : "false";
        else
            unusable.Add(m.key);
    }
    unusable.Report("RemoteConfig", file + " (not a text, number or boolean)");
    r.ok = true;
    return r;
}

void RunFetch() {
    // The file is read before taking the mutex, so getters on the main thread are not held up by
    // the disk.
    FetchResult r = ReadOverrides();
    std::vector<RemoteConfig::FetchCallback> callbacks;
    {
        std::lock_guard lock(S().mu);
        State& s = S();
        if (r.ok) {
            s.fetched = std::move(r.values);
            s.fetchedNotActive = true;
            s.info.lastFetchStatus = FetchStatus::Success;
            s.info.lastFetchFailureReason = FetchFailureReason::None;
            s.info.fetchTimeMs = WallClock::NowMs();
            s.lastSuccess = Clock::now();
        } else {
            s.info.lastFetchStatus = FetchStatus::Failure;
            s.info.lastFetchFailureReason = FetchFailureReason::Error;
        }
        // Cleared under the same lock that empties `waiting`: a FetchAsync call either gets in
        // before and is served here, or sees no fetch running and goes its own way.
        s.inFlight = false;
        callbacks.swap(s.waiting);
    }
    FetchTask task{false, !r.ok, true};
    for (auto& cb : callbacks)
        if (cb) MainThread::Post([cb, task] { cb(task); });
}

}  // namespace

void RemoteConfig::SetDefaults(const std::map<std::string, Value>& defaults) {
    std::lock_guard lock(S().mu);
    S().defaults.clear();
    for (auto& [key, value] : defaults) S().defaults[key] = ToText(value);
}

void RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) {
    State& s = S();
    std::unique_lock lock(s.mu);
    if (s.inFlight) {
        s.waiting.push_back(std::move(done));  // served by the fetch already under way
        return;
    }
    // With 60 s allowed, a success 10 s ago is answered from here; with 0 the elapsed time is
    // never smaller, so a fetch runs.
    if (s.lastSuccess && Clock::now() - *s.lastSuccess < cacheExpiration) {
        // Posted rather than called, so the callback does not run inside FetchAsync.
        if (done) MainThread::Post([done] { done(FetchTask{false, false, true}); });
        return;
    }
    // Assigning over a joinable thread would end the program. RunFetch does not take the mutex
    // again after clearing inFlight, so joining with it held does not leave the two waiting for
    // each other over it.
    if (s.worker.joinable()) s.worker.join();  // finished: it clears inFlight as its last step
    s.inFlight = true;
    s.info.lastFetchStatus = FetchStatus::Pending;
    s.waiting.push_back(std::move(done));
    if (kHasThreads) {
        s.worker = std::thread(RunFetch);
    } else {
        // RunFetch locks the same mutex, which is not recursive.
        lock.unlock();
        RunFetch();  // the callbacks still wait for the main thread's next drain
    }
}

bool RemoteConfig::ActivateFetched() {
    std::lock_guard lock(S().mu);
    if (!S().fetchedNotActive) return false;
    // Whole replacement: a key missing from the newest fetch goes back to its default.
    S().active = S().fetched;
    S().fetchedNotActive = false;
    return true;
}

FetchInfo RemoteConfig::Info() {
    std::lock_guard lock(S().mu);
    return S().info;
}

RemoteConfigValue RemoteConfig::GetValue(std::string_view key) {
    std::lock_guard lock(S().mu);
    // The text is copied under the lock, so the caller's value survives a later activation.
    if (auto it = S().active.find(key); it != S().active.end()) return {it->second, ValueSource::Remote};
    if (auto it = S().defaults.find(key); it != S().defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

std::string RemoteConfig::GetString(std::string_view key) { return GetValue(key).text; }
int64_t RemoteConfig::GetInt(std::string_view key) { return Read<int64_t>(key, ParseInt, 0, "an integer"); }
double RemoteConfig::GetFloat(std::string_view key) { return Read<double>(key, ParseFloat, 0.0, "a number"); }
bool RemoteConfig::GetBool(std::string_view key) { return Read<bool>(key, ParseBool, false, "a boolean"); }

void RemoteConfig::Reset() {
    State& s = S();
    std::thread worker;
    {
        std::lock_guard lock(s.mu);
        // The thread is moved out and joined without the lock, because a running fetch needs the
        // mutex to finish.
        worker = std::move(s.worker);
    }
    if (worker.joinable()) worker.join();
    std::lock_guard lock(s.mu);
    s.defaults.clear();
    s.fetched.clear();
    s.active.clear();
    s.fetchedNotActive = false;
    s.info = FetchInfo{};
    s.lastSuccess.reset();
    s.inFlight = false;
    s.waiting.clear();
}

}  // namespace platform
