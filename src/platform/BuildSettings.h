#pragma once
#include <string>
#include <string_view>

namespace platform {

// The outside services' ids and addresses of this build: the built-in values below, replaced key by
// key by assets/BuildSettings.json and then by BuildSettings.json in the private directory (tests,
// a tester's machine). A missing or bad file is logged and changes nothing. Main thread only.
struct BuildSettings {
    std::string rewardedAdUnitId = "sizzlora-rewarded-local";
    std::string adAppId = "sizzlora-ads-local";
    std::string leaderboardId = "sizzlora_total_coins";
    std::string supportEmail = "support@sizzlora.example";
    std::string storePlatformName = "Linux";
    std::string storeRatingAddress = "https://sizzlora.example/rate";
    std::string privacyPolicyAddress = "https://sizzlora.example/privacy";

    static const BuildSettings& Get();  // read on first use
    static void Reload();

    // Applies the string members of a JSON object; returns false (logged) when the text is unusable.
    bool Apply(std::string_view json, std::string_view source);

    static constexpr std::string_view kResourceName = "BuildSettings";
    static constexpr std::string_view kOverrideFileName = "BuildSettings.json";
};

}  // namespace platform
