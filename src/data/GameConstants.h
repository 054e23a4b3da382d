#pragma once
#include <string>

namespace game {

// Names under which the game keeps small values in the preference store, the stems of its save
// files and the remote value keys. External names: saves and preferences of earlier builds use them.
struct GameConstants {
    inline static const std::string GameDataJsonName = "GameData";
    inline static const std::string MapJsonName = "MapJson";
    inline static const std::string RestorentJsonName = "RestorentJson";
    inline static const std::string Restorent2JsonName = "Restorent2Json";
    inline static const std::string PlayerDataJsonName = "PlayerDataJson";
    inline static const std::string ShopJsonName = "ShopJson";
    inline static const std::string isDailySpinForFirstTime = "IsDailySpinForFirstTime";
    inline static const std::string dailySpinInMiliSecondsToStore = "DailySpinInMiliSecondsToStore";
    inline static const std::string achievementCollectCounter = "AchievementCollectCounter";
    inline static const std::string achievementCounter = "AchievementCounter";
    inline static const std::string lastDate = "LastDate";
    inline static const std::string lastHour = "LastHour";
    inline static const std::string lastMin = "LastMin";
    inline static const std::string lastSec = "LastSec";
    inline static const std::string lastMiliSec = "LastMiliSec";
    inline static const std::string isSoundOn = "IsSoundOn";
    inline static const std::string isMsicOn = "IsMusicOn";
    inline static const std::string soundVolume = "SoundVolume";
    inline static const std::string musicVolume = "MusicVolume";
    inline static const std::string remortPriceNoBurnBoost = "PriceNoBurnBoost";
    inline static const std::string remortPriceInstantCookBoost = "PriceInstantCookBoost";
    inline static const std::string remortPriceInstantDeliveBoost = "PriceInstantDeliverBoost";
    inline static const std::string remortPriceNoCustmerAngeryBoost = "PriceNoCustmerAngeryBoost";
    inline static const std::string remortPriceDoubleCoinsBoost = "PriceDoubleCoinsBoost";
    inline static const std::string rateUsCount = "RateUsCount";
    inline static const std::string rateUsYes = "RateUsYes";
    inline static const std::string doubleCoins = "DoubleCoins";
    inline static const std::string lastCustmizationDailougeShowOnLevel =
        "LastCustmizationDailougeShowOnLevel";

    // The games-service leaderboard of total coins: a value of the build settings, read on first use.
    static const std::string& leaderBoardID();
};

}  // namespace game
