#pragma once
#include <string>

#include "data/RestartData.h"

namespace game {

// What one scene tells the next during a run: the level to play, restart request, booster switches,
// tutorial and video flags. Lives as long as the app and is never saved.
class GameManager {
public:
    // The one instance, made with the values below on first use; never null, never replaced in a run.
    static GameManager* Instance();

    int CurrentLevel = 1;      // 1 to 60 within the current restaurant
    int CurrentRestorent = 1;  // 1-based
    std::string GameStatus;
    int coins = 0;
    bool isInTutorial = false;
    bool isGameComplete = false;
    bool IsGameStart = false;
    bool lastLevelNo = false;
    bool isRewadedAdPlaying = false;
    bool isNoBurnBoostActive = false;
    bool isNoAngeryBoostActive = false;
    bool isInstantCookBoostActive = false;
    bool is2XCoinsBoostActive = false;
    bool isWaiterBoostActive = false;
    bool iSLevelBtnClicked = false;
    bool isCutScenePlay = false;
    RestartData restartData;

    // Back to the values of a fresh app start. For tests, which run many "app starts" in one process.
    static void ResetForNewRun();

private:
    static GameManager* instance;
};

}  // namespace game
