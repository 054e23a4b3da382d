#pragma once

namespace game {

// The player's request to play a level again, handed from the results to the map; never saved.
struct RestartData {
    bool isRestart = false;
    int restorentNo = 0;  // 1-based
    int LevelNo = 0;      // 1-based
};

}  // namespace game
