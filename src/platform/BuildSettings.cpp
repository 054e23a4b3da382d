/*
 * Layers three sources into one cached BuildSettings: the defaults of a fresh object, the shipped
 * JSON resource, then the override file, each passed to Apply so that later values win. Get fills
 * the cache on first use and Reload rebuilds it in place, so a reference from Get stays valid but
 * its texts can change.
 */
#include "platform/BuildSettings.h"

#include <optional>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

namespace platform {
namespace {

struct Field {
    std::string_view key;
    std::string BuildSettings::*member;
};

// Apply knows only the keys in this table: a new setting needs a row here, or its key is reported
// as unknown.
constexpr Field kFields[] = {
    {"rewardedAdUnitId", &BuildSettings::rewardedAdUnitId},
    {"adAppId", &BuildSettings::adAppId},
    {"leaderboardId", &BuildSettings::leaderboardId},
    {"supportEmail", &BuildSettings::supportEmail},
    {"storePlatformName", &BuildSettings::storePlatformName},
    {"storeRatingAddress", &BuildSettings::storeRatingAddress},
    {"privacyPolicyAddress", &BuildSettings::privacyPolicyAddress},
};

std::optional<BuildSettings>& Current() {
    static std::optional<BuildSettings> s;
    return s;
}

BuildSettings LoadAll() {
    BuildSettings s;
    std::string shipped = "assets/" + std::string(BuildSettings::kResourceName) + ".json";
    if (Resources::Exists(BuildSettings::kResourceName))
        s.Apply(Resources::LoadText(BuildSettings::kResourceName), shipped);
    else
        Log::Warning("BuildSettings: no " + shipped + "; using the built-in values");
    // If Get first runs before Storage is ready, the result is cached without the override file
    // until Reload is called.
    if (Storage::IsInitialized()) {
        const std::string name(BuildSettings::kOverrideFileName);
        if (auto text = Storage::ReadSettings(name, "BuildSettings");
            text && !s.Apply(*text, name + " in the data directory"))
            Storage::MoveAside(name, "BuildSettings: it is not a JSON object");
    }
    return s;
}

}  // namespace

// False means the whole text was refused. Unknown keys and values that are not texts still give
// true, so LoadAll does not move such a file aside.
bool BuildSettings::Apply(std::string_view json, std::string_view source) {
    std::string error;
    auto root = Json::Parse(json, &error);
    if (!root || !root->IsObject()) {
        Log::Error("BuildSettings: " + std::string(source) + " is not a JSON object" +
                   (error.empty() ? std::string() : " (" + error + ")") + "; its values are not used");
        return false;
    }
    UnknownKeys unknown;
    for (auto& m : root->members()) {
        const Field* field = nullptr;
        for (auto& f : kFields)
            if (f.key == m.key) field = &f;
        if (!field) {
            unknown.Add(m.key);
            continue;
        }
        if (auto text = m.value.ToString())
            this->*(field->member) = std::move(*text);
        else
            Log::Warning("BuildSettings: '" + m.key + "' in " + std::string(source) +
                         " is not a text; kept " + this->*(field->member));
    }
    unknown.Report("BuildSettings", source);
    return true;
}

const BuildSettings& BuildSettings::Get() {
    if (!Current()) Current() = LoadAll();
    return *Current();
}

void BuildSettings::Reload() { Current() = LoadAll(); }

}  // namespace platform
