#pragma once
#include <string>
#include <vector>

#include "data/GameData.h"

namespace game {

// One achievement: its record in a new save, the statistic its stages are reached by and how its row
// of the profile reads. The save's list is matched to this table by position.
struct AchievementDesign {
    std::string name;                   // in the save
    std::string id;                     // in the save
    std::vector<Stage_targets> stages;  // a new save's stages
    std::string left, right;            // the row's title reads "left target right"
    std::string icon;                   // the row's picture
    int (*watched)(const Stats&);
};

// In the profile's order.
const std::vector<AchievementDesign>& AchievementDesigns();

// Coins the player came by since the first start: the starting balance was never earned.
int CoinsEarned(const Stats& stats);
// Gems likewise: the starting gems are no earnings.
int GemsEarned(const Stats& stats);

}  // namespace game
