#pragma once
#include <functional>
#include <string>

#include "context/LevelContext.h"
#include "data/GameData.h"

namespace game {

// The level being played in the loaded save, or null (logged) when the save does not hold it.
Eprisode* CurrentEprisode(const LevelContext& level);

// Reload-modify-save of the current level's records (`what` names them in the log); the level's end
// makes it durable at once.
void ChangeLevelSave(const LevelContext& level, const std::string& what,
                     const std::function<void(GameData&, Resturant&, Eprisode&)>& change);

// "1_Level3" of restaurant 1, level 3, for the analytics events of the level.
std::string LevelName(const LevelRequest& level);

// Instruction-panel text and icon of an extra mission; none and unknown missions have no look.
struct MissionLook {
    const char* text;
    int icon;
};
const MissionLook& MissionLookOf(LevelExtaraMission mission);

}  // namespace game
