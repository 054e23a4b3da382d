/*
 * Finds the records of the level being played and changes them in the save. The 1-based restaurant
 * and level of the LevelRequest lead to one Eprisode inside the store's data. ChangeLevelSave
 * repeats that lookup inside its own change, so a level the save does not hold ends in a log line
 * instead of a write.
 */
#include "level/LevelRecords.h"

#include <array>

#include "data/GameDataManager.h"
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

Eprisode* CurrentEprisode(const LevelContext& level) {
    const LevelRequest& run = level.request;
    auto& restaurants = level.store->data.restorent;
    // Requests count from 1 and the vectors from 0: restaurant 1, level 3 is
    // restorent[0].eprisode[2]. A 0 in the request becomes -1 and is turned down below.
    const int r = run.restaurant - 1;
    const int l = run.level - 1;
    if (r < 0 || r >= static_cast<int>(restaurants.size()) || l < 0 ||
        l >= static_cast<int>(restaurants[r].eprisode.size())) {
        platform::Log::Error("EprisodeManager: the save has no restaurant " + std::to_string(run.restaurant) +
                             " level " + std::to_string(run.level));
        return nullptr;
    }
    return &restaurants[r].eprisode[l];
}

void ChangeLevelSave(const LevelContext& level, const std::string& what,
                     const std::function<void(GameData&, Resturant&, Eprisode&)>& change) {
    const bool saved = level.store->ChangeIf([&](GameData& data) {
        // Looked up inside the change, not before it, so the pointer is not one taken before the
        // data was reloaded.
        Eprisode* played = CurrentEprisode(level);
        if (!played) return false;
        change(data, data.restorent[level.request.restaurant - 1], *played);
        return true;
    });
    if (!saved) {
        platform::Log::Error("EprisodeManager: " + what + " are not saved");
        return;
    }
    platform::Storage::FlushNow();
}

std::string LevelName(const LevelRequest& level) {
    return std::to_string(level.restaurant) + "_Level" + std::to_string(level.level);
}

const MissionLook& MissionLookOf(LevelExtaraMission mission) {
    // Checked before the cast, since the number is used directly as an array index.
    if (!IsKnownLevelExtaraMission(mission)) return kMissionLooks[0];
    return kMissionLooks[static_cast<int>(mission)];
}

}  // namespace game
