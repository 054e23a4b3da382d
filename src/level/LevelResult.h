#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "level/EprisodeManager.h"

namespace game {

// The end of a level: once per level it stops the play, collects the tips left on the tables, judges
// win or fail, shows the win panel (stars, coins counted up, the next item, the double-coins reward)
// or the fail panel, and writes the attempt into the save. A part of the level controller, on its
// node.
class LevelResult : public engine::Component {
public:
    EprisodeManager* level = nullptr;  // the attempt it judges, its panels

    // Starts the end sequence; a later request is counted and ignored.
    void Begin(bool allCustmersServed, bool isExtraMissionFail);
    // The level is won with what happened so far (the mission's state given).
    bool IsWin(bool allCustmersServed, bool isExtraMissionFail) const;
    // Writes the attempt into the save: coins, leaderboard score, stars, the next level, supplies
    // and the fail counter.
    void SetValues(bool isWin);
    void SetLevelCompletePanel();
    void ShowWinButtons();
    // The line under the stars of a win: what the stars not earned needed; "" at three stars.
    static std::string MissingStarsText(bool allCustmersServed, bool burnOrAngry);
    // Counts the win panel's coins up from `start` to `end` in about fifty frames.
    void ShowCOinsCounter(int start, int end);
    // The double-coins video was watched: the coins fly and count up again, and are saved.
    void GrantDoubleCoins();
    // The double-coins reward's coin flight: coin i after `wait` seconds, the next 0.025 s later.
    engine::Routine startAnimation(int i, float wait);

    bool IsEprisodeEnd() const { return isEprisodeEnd; }
    int EarnedStars() const { return earnedStars; }
    int EndSequenceStarts() const { return endSequenceStarts; }
    int LateEndRequests() const { return lateEndRequests; }
    const EprisodeManager::EndRequest& LastEndRequest() const { return lastEndRequest; }
    bool IsrewardedVideoCompleted() const { return isrewardedVideoCompleted; }

private:
    engine::Routine EndSequence(bool allCustmersServed, bool isExtraMissionFail);
    void CollectTips();
    void ShowWin(bool allCustmersServed);
    void ShowFail(bool isExtraMissionFail);
    std::string FailReasonText(bool isExtraMissionFail) const;
    void SetFailButtonsTakeTaps(bool on);
    void LetFailButtonsTakeTaps() { SetFailButtonsTakeTaps(true); }
    engine::Routine CoinsCount(int lastValue, int maxValue);

    bool isEprisodeEnd = false;
    int earnedStars = 0;
    std::vector<engine::Node*> coin;
    bool isrewardedVideoCompleted = false;
    bool isrewardedPlay = false;
    engine::RoutineHandle coinsCounter;
    // What had happened when the end began; the result is judged on it.
    bool endItemBurn = false;
    bool endCustmerAngery = false;
    int endSequenceStarts = 0;
    int lateEndRequests = 0;
    EprisodeManager::EndRequest lastEndRequest;
};

}  // namespace game
