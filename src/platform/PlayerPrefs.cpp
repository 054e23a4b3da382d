/*
 * Holds typed values in a map in memory and mirrors them to one JSON file through Storage. Getters
 * and setters reach the map through Loaded(), which reads the file on first use; a change only
 * marks the map dirty, and EndOfFrame or Save later writes the whole map at once. Loading tries
 * the main file, then its backup, then starts empty, moving unusable copies aside. The single
 * State has no lock, so the calls must stay on one thread.
 */
#include "platform/PlayerPrefs.h"

#include <cmath>
#include <map>
#include <variant>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace platform {
namespace {

using Value = std::variant<int, float, std::string>;

struct State {
    bool loaded = false;
    bool dirty = false;
    bool retryArmed = true;  // false after a failed write until the next change
    bool failing = false;    // the last write failed
    std::map<std::string, Value, std::less<>> values;
};

State& S() {
    static State s;
    return s;
}

State& Loaded() {
    if (!S().loaded) PlayerPrefs::Load();
    return S();
}

// Re-arming here is what gives a failed write another attempt: the next EndOfFrame sees both flags
// set and saves again.
void Changed() {
    S().dirty = true;
    S().retryArmed = true;
}

// JSON has no NaN or infinity; such floats are kept as their names.
Json FloatToJson(float f) {
    if (std::isnan(f)) return Json::String("NaN");
    if (std::isinf(f)) return Json::String(f > 0 ? "Infinity" : "-Infinity");
    return Json::Float(f);
}

// Tries a plain number first, then the three names FloatToJson writes; other text gives nullopt,
// which makes DecodeEntry drop the entry.
std::optional<float> FloatFromJson(const Json& j) {
    if (auto f = j.ToFloat()) return f;
    auto s = j.ToString();
    if (!s) return std::nullopt;
    if (*s == "NaN") return std::nanf("");
    if (*s == "Infinity") return HUGE_VALF;
    if (*s == "-Infinity") return -HUGE_VALF;
    return std::nullopt;
}

// Each value sits under the name of its type, so a float 1 comes back as a float and not as an
// int: SetInt("lives", 3) becomes "lives": {"int": 3}.
std::string Encode() {
    Json root = Json::Object();
    for (auto& [key, value] : S().values) {
        Json entry = Json::Object();
        if (auto* i = std::get_if<int>(&value))
            entry.Set("int", Json::Int(*i));
        else if (auto* f = std::get_if<float>(&value))
            entry.Set("float", FloatToJson(*f));
        else
            entry.Set("string", Json::String(std::get<std::string>(value)));
        root.Set(key, std::move(entry));
    }
    return root.Dump(true);
}

// One entry: {"int": 3}, {"float": 0.5} or {"string": "text"}.
bool DecodeEntry(const Json& entry, Value& out) {
    // Exactly one member is required, since {"int": 1, "float": 2} would leave the type undecided.
    if (!entry.IsObject() || entry.members().size() != 1) return false;
    const auto& [type, v] = entry.members().front();
    if (type == "int") {
        auto i = v.ToInt64();
        // Checked before narrowing: 2147483648 is refused instead of wrapping to a negative int.
        if (!i || *i < INT32_MIN || *i > INT32_MAX) return false;
        out.emplace<int>(int(*i));
        return true;
    }
    if (type == "float") {
        auto f = FloatFromJson(v);
        if (f) out.emplace<float>(*f);
        return f.has_value();
    }
    if (type == "string" && v.IsString()) {
        out.emplace<std::string>(v.text());
        return true;
    }
    return false;
}

void Unreadable(const std::string& name, const std::string& why, const char* then) {
    std::string aside = Storage::MoveAside(name, why);
    Log::Error(
        "PlayerPrefs: " + name + " " + why + "; " +
        (aside.empty() ? std::string("it could not be moved aside") : "it was moved aside to " + aside) +
        then);
}

// Reads one copy of the file; false (the copy moved aside, nothing in memory) when it cannot be used.
bool LoadCopy(const std::string& name, const char* then) {
    if (!Storage::Exists(name)) {
        // A directory or link under the name is moved aside too, which frees the name for the next
        // write; a plain absence returns false silently.
        if (Storage::ExistsAny(name)) Unreadable(name, "is not a regular file", then);
        return false;
    }
    auto text = Storage::Read(name);
    if (!text) {
        Unreadable(name, "could not be read", then);
        return false;
    }
    std::string why;
    if (PlayerPrefs::LoadText(*text, &why)) return true;
    Unreadable(name, why, then);
    return false;
}

// There is no conversion between types: after SetInt on a key, GetFloat returns the caller's
// fallback.
template <class T>
T Get(std::string_view key, T fallback) {
    State& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;  // stored with another type
}

template <class T>
void Set(std::string_view key, T value) {
    State& s = Loaded();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (auto* v = std::get_if<T>(&it->second); v && *v == value) return;  // same bits need no write
        it->second = std::move(value);
    } else {
        s.values.emplace(std::string(key), std::move(value));
    }
    Changed();
}

}  // namespace

void PlayerPrefs::Load() {
    State& s = S();
    s = State{};
    // Set before reading, so that a failed load also counts as loaded and later calls do not go
    // back to the disk.
    s.loaded = true;
    const std::string name(kFileName), backup = Storage::BackupName(kFileName);
    // ExistsAny also sees directories and links, so an unusable object at either name goes on to
    // LoadCopy instead of passing for a first start.
    if (!Storage::ExistsAny(name) && !Storage::ExistsAny(backup)) {
        Log::Info("PlayerPrefs: no " + name + " yet; starting with no saved values");
        return;
    }
    if (LoadCopy(name, "; the previous copy is tried")) return;
    if (LoadCopy(backup, "; the defaults are used")) {
        Log::Warning("PlayerPrefs: the preferences were restored from " + backup);
        // The state is fresh here, so retryArmed is true and the next EndOfFrame writes. With the
        // main file moved aside, Storage::Write finds nothing to back up and the good backup stays
        // as it is.
        S().dirty = true;  // put a readable file back in place
        return;
    }
    S() = State{};
    S().loaded = true;
    Log::Error("PlayerPrefs: no readable copy of " + name + " is left; starting with no saved values");
}

bool PlayerPrefs::LoadText(std::string_view text, std::string* why) {
    State& s = S();
    // The reset comes before parsing, so a rejected text leaves an empty map that still counts as
    // loaded, and pending changes are gone.
    s = State{};
    s.loaded = true;
    std::string error;
    auto root = Json::Parse(text, &error);
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!root) return fail("is not valid JSON (" + error + ")");
    if (!root->IsObject()) return fail("does not hold an object of keys");
    for (auto& m : root->members()) {
        Value v;
        if (DecodeEntry(m.value, v))
            s.values.insert_or_assign(m.key, std::move(v));
        else
            Log::Warning("PlayerPrefs: ignored the unreadable value of key '" + m.key + "'");
    }
    return true;
}

std::string PlayerPrefs::Text() { return Encode(); }

// Drops unsaved changes without writing them; call Save first to keep them.
void PlayerPrefs::Unload() { S() = State{}; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Set<int>(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    State& s = Loaded();
    // NaN never equals itself; compare bits so setting the same NaN is not a change.
    auto it = s.values.find(key);
    if (it != s.values.end())
        if (auto* v = std::get_if<float>(&it->second); v && std::isnan(*v) && std::isnan(value)) return;
    Set<float>(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    State& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    Changed();
}

void PlayerPrefs::DeleteAll() {
    State& s = Loaded();
    if (s.values.empty()) return;
    s.values.clear();
    Changed();
}

// `dirty` survives a failed write, so a direct call tries again even while EndOfFrame is holding
// back.
bool PlayerPrefs::Save() {
    State& s = Loaded();
    if (!s.dirty) return true;
    // The previous file becomes the backup, as for the save.
    if (!Storage::Write(kFileName, Encode(), {.keepBackup = true})) {
        s.retryArmed = false;
        s.failing = true;
        return false;
    }
    s.dirty = false;
    s.failing = false;
    return true;
}

bool PlayerPrefs::SavesFailing() { return S().failing; }

void PlayerPrefs::EndOfFrame() {
    State& s = S();
    // `loaded` is tested on S() rather than through Loaded(), so a frame that uses no preferences
    // does not read the file.
    if (s.loaded && s.dirty && s.retryArmed) Save();
}

}  // namespace platform
