#include "level/LevelRecords.h"

#include <array>

#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace game {
namespace {

// By the mission's number.
constexpr std::array<MissionLook, kLevelExtaraMissionCount> kMissionLooks{{
    {"", -1},
    {"STAY ALERT NO CUSTOMER GOING BACK UNSERVED", 0},
    {" STAY ALERT NO ITEM BURN", 1},
    {"NO USE OF TRASH", 2},
    {"STAY ALERT NO CUSTOMER GOING BACK UNSURVED", 0},
    {"PLAY FAST AND SERVE ALL THE CUSTOMER", 3},
    {"", 4},
}};

}  // namespace

Eprisode* CurrentEprisode() {
    auto* store = GameDataManager::Instance();
    if (!store) {
        platform::Log::Error("EprisodeManager: no game data store");
        return nullptr;
    }
    const GameManager& run = *GameManager::Instance();
    auto& restaurants = store->data.restorent;
    const int r = run.CurrentRestorent - 1;
    const int l = run.CurrentLevel - 1;
    if (r < 0 || r >= static_cast<int>(restaurants.size()) || l < 0 ||
        l >= static_cast<int>(restaurants[r].eprisode.size())) {
        platform::Log::Error("EprisodeManager: the save has no restaurant " +
                             std::to_string(run.CurrentRestorent) + " level " +
                             std::to_string(run.CurrentLevel));
        return nullptr;
    }
    return &restaurants[r].eprisode[l];
}

void ChangeLevelSave(const std::string& what,
                     const std::function<void(GameData&, Resturant&, Eprisode&)>& change) {
    auto* store = GameDataManager::Instance();
    if (!store) {
        platform::Log::Error("EprisodeManager: no game data store; " + what + " are not saved");
        return;
    }
    const bool saved = store->ChangeIf([&](GameData& data) {
        Eprisode* level = CurrentEprisode();
        if (!level) return false;
        change(data, data.restorent[GameManager::Instance()->CurrentRestorent - 1], *level);
        return true;
    });
    if (!saved) {
        platform::Log::Error("EprisodeManager: " + what + " are not saved");
        return;
    }
    platform::Storage::FlushNow();
}

std::string LevelName() {
    const GameManager& run = *GameManager::Instance();
    return std::to_string(run.CurrentRestorent) + "_Level" + std::to_string(run.CurrentLevel);
}

const MissionLook& MissionLookOf(LevelExtaraMission mission) {
    if (!IsKnownLevelExtaraMission(mission)) return kMissionLooks[0];
    return kMissionLooks[static_cast<int>(mission)];
}

}  // namespace game
