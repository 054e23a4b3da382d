/*
 * Keeps the scheduled notifications in memory, sorted by due time, and mirrors them to a JSON list
 * in Storage. The public calls reach the list through Loaded, which reads the file on first use,
 * and those that change it write the whole list back with Persist. Asking what is due first runs
 * Reanchor, which pulls in due times that a wrong clock pushed too far ahead. Nothing here shows a
 * notification; TakeDue hands the due ones to its caller and forgets them.
 */
#include "platform/Notifications.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Counters.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/WallClock.h"

namespace platform {
namespace {

struct State {
    bool loaded = false;
    std::vector<Notification> list;  // sorted by due time, then id
};

State& S() {
    static State s;
    return s;
}

std::string FileName() { return std::string(Notifications::kFileName); }

// Has to follow each insertion or change of a due time, since Scheduled and DueNotifications
// return the list in its stored order.
void Sort(std::vector<Notification>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Notification& a, const Notification& b) {
        return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.id < b.id;
    });
}

Json ToJson(const Notification& n) {
    Json j = Json::Object();
    j.Set("id", Json::Int(n.id));
    j.Set("due", Json::Int(n.dueMs));
    j.Set("title", Json::String(n.title));
    j.Set("text", Json::String(n.text));
    j.Set("smallIcon", Json::String(n.options.smallIcon));
    j.Set("largeIcon", Json::String(n.options.largeIcon));
    j.Set("channel", Json::String(n.options.channel));
    // A negative delay means that it is not known; leaving the member out makes FromJson read it
    // back as unknown if the default is negative too.
    if (n.delayMs >= 0) j.Set("delay", Json::Int(n.delayMs));
    j.Set("sound", Json::Bool(n.options.sound));
    j.Set("vibrate", Json::Bool(n.options.vibrate));
    j.Set("lights", Json::Bool(n.options.lights));
    j.Set("soundName", Json::String(n.options.soundName));
    Json color = Json::Array();
    for (int c : {n.options.color.r, n.options.color.g, n.options.color.b, n.options.color.a})
        color.Push(Json::Int(c));
    j.Set("color", std::move(color));
    return j;
}

std::string TextOf(const Json& j, std::string_view key) {
    const Json* v = j.Find(key);
    return v && v->IsString() ? v->text() : std::string();
}

// A flag missing from an older file reads as on, as it was written.
bool FlagOf(const Json& j, std::string_view key) {
    // Only a literal false turns a flag off. A value of another type, such as 0, makes ToBool
    // return nullopt, which is not equal to false, so the flag reads as on.
    const Json* v = j.Find(key);
    return !(v && v->ToBool() == false);
}

std::optional<Notification> FromJson(const Json& j) {
    const Json* id = j.Find("id");
    const Json* due = j.Find("due");
    if (!id || !due) return std::nullopt;
    // An id that is not an integer becomes 2147483648, one past the int range, so the range check
    // below rejects it together with ids that are too large.
    int64_t idValue = id->ToInt64().value_or(int64_t(INT32_MAX) + 1);
    std::optional<int64_t> dueValue = due->ToInt64();
    if (!dueValue || idValue < INT32_MIN || idValue > INT32_MAX) return std::nullopt;
    Notification n;
    n.id = int(idValue);
    n.dueMs = *dueValue;
    // Any negative or unreadable delay becomes -1, which Reanchor takes as unknown and leaves
    // alone.
    if (const Json* delay = j.Find("delay")) n.delayMs = std::max<int64_t>(delay->ToInt64().value_or(-1), -1);
    n.title = TextOf(j, "title");
    n.text = TextOf(j, "text");
    n.options.smallIcon = TextOf(j, "smallIcon");
    n.options.largeIcon = TextOf(j, "largeIcon");
    n.options.channel = TextOf(j, "channel");
    n.options.sound = FlagOf(j, "sound");
    n.options.vibrate = FlagOf(j, "vibrate");
    n.options.lights = FlagOf(j, "lights");
    n.options.soundName = TextOf(j, "soundName");
    // A list that does not have four parts leaves the default colour. Within one of four, each
    // part is clamped: 300 becomes 255, and a part that is not an integer becomes 0.
    if (const Json* color = j.Find("color"); color && color->IsArray() && color->items().size() == 4) {
        int* parts[] = {&n.options.color.r, &n.options.color.g, &n.options.color.b, &n.options.color.a};
        for (size_t i = 0; i < 4; ++i)
            *parts[i] = int(std::clamp<int64_t>(color->items()[i].ToInt64().value_or(0), 0, 255));
    }
    return n;
}

void Unreadable(const std::string& why) {
    // Moved away first, because the next Persist would write the new list over the old content.
    std::string aside = Storage::MoveAside(FileName(), why);
    Log::Error("Notifications: " + FileName() + " " + why + "; " +
               (aside.empty() ? std::string("it could not be moved aside") : "moved aside to " + aside) +
               "; starting with none scheduled");
}

void Load() {
    State& s = S();
    s = State{};
    // Set before the early returns, so a missing or unreadable file counts as loaded with an empty
    // list and is not tried again until Unload.
    s.loaded = true;
    if (!Storage::IsInitialized() || !Storage::Exists(FileName())) return;
    auto text = Storage::Read(FileName());
    if (!text) return Unreadable("could not be read");
    std::string error;
    auto root = Json::Parse(*text, &error);
    if (!root || !root->IsArray())
        return Unreadable("is not a JSON list" + (error.empty() ? "" : " (" + error + ")"));
    // One bad entry costs only itself; the rest of the list is kept.
    for (auto& item : root->items()) {
        if (auto n = FromJson(item))
            s.list.push_back(std::move(*n));
        else
            Log::Warning("Notifications: ignored an unreadable entry in " + FileName());
    }
    Sort(s.list);
}

State& Loaded() {
    if (!S().loaded) Load();
    return S();
}

// Writes the list as it stands, without loading it. Callers must have gone through Loaded first,
// or an empty list would replace the file.
void Persist() {
    Json root = Json::Array();
    for (auto& n : S().list) root.Push(ToJson(n));
    Storage::Write(FileName(), root.Dump(true));  // a failure is logged there; the list stays in memory
}

}  // namespace

bool Notifications::Schedule(int id, double delaySeconds, std::string_view title, std::string_view text,
                             const NotificationOptions& options) {
    // Must come before the clamp, which lets NaN through, and llround has no defined result for
    // it.
    if (std::isnan(delaySeconds)) {
        Log::Error("Notifications: refused notification " + std::to_string(id) + " with no valid delay");
        return false;
    }
    // Keeps the due time inside the clock's range whatever the caller passes.
    double delay = std::clamp(delaySeconds, 0.0, kMaxDelaySeconds);
    State& s = Loaded();
    // An id is scheduled at most once: a second call with the same id replaces the first, its due
    // time included.
    std::erase_if(s.list, [id](const Notification& n) { return n.id == id; });
    Notification n{id, SumSaturating(WallClock::NowMs(), int64_t(std::llround(delay * 1000.0))),
                   std::string(title), std::string(text), options};
    // Kept beside the due time so that Reanchor can later tell how far ahead it may lie. A delay
    // of 1.5 seconds is stored as 1500.
    n.delayMs = int64_t(std::llround(delay * 1000.0));
    s.list.push_back(std::move(n));
    Sort(s.list);
    Persist();
    return true;
}

// A notification due further ahead than its own delay was scheduled by a clock that was ahead and has
// been put right since; it is due one delay from now, never later.
void Notifications::Reanchor(int64_t nowMs) {
    State& s = Loaded();
    bool moved = false;
    for (auto& n : s.list) {
        // With a delay of 60000, a due time of 1060000 and the clock now at 900000, the gap of
        // 160000 exceeds the delay, so the due time becomes 960000.
        if (n.delayMs < 0 || DifferenceSaturating(n.dueMs, nowMs) <= n.delayMs) continue;
        n.dueMs = SumSaturating(nowMs, n.delayMs);
        moved = true;
    }
    if (!moved) return;
    Sort(s.list);
    Persist();
}

bool Notifications::Cancel(int id) {
    State& s = Loaded();
    // An unknown id returns here without writing the file.
    if (std::erase_if(s.list, [id](const Notification& n) { return n.id == id; }) == 0) return false;
    Persist();
    return true;
}

std::vector<Notification> Notifications::Scheduled() { return Loaded().list; }

// Returns copies and leaves the notifications scheduled, so a second call gives them again. It can
// still write the file, when Reanchor moves something.
std::vector<Notification> Notifications::DueNotifications(int64_t nowMs) {
    Reanchor(nowMs);
    std::vector<Notification> due;
    for (auto& n : Loaded().list)
        if (n.dueMs <= nowMs) due.push_back(n);
    return due;
}

std::vector<Notification> Notifications::TakeDue(int64_t nowMs) {
    std::vector<Notification> due = DueNotifications(nowMs);
    if (due.empty()) return due;
    // Uses the same test as DueNotifications with the same nowMs, so exactly the returned
    // notifications are removed. S() is enough here, as the call above has loaded the list.
    std::erase_if(S().list, [nowMs](const Notification& n) { return n.dueMs <= nowMs; });
    Persist();
    return due;
}

// Drops the list without writing it; the next use reads the file again.
void Notifications::Unload() { S() = State{}; }

}  // namespace platform
