#pragma once
#include <string>

#include "data/GameData.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "level/RewardedVideoType.h"

namespace game {

class EprisodeManager;

// The level's extra mission and its second chance: the first break of the mission, or the clock
// running out, opens an offer ("OOPS!" / "TIMES UP!") that stops the game and offers a rewarded
// video; watching forgives the break once or gives half the time back, declining ends the level. The
// same video path pays the win panel's double coins. A part of the level controller, on its node.
class SecondChance : public engine::Component {
public:
    EprisodeManager* level = nullptr;  // the attempt, its clock, its end and its panels

    // What the level's components report, judged by the mission.
    void ItemBurn();
    void CustomerAngery();
    void ThrowItemInBin();

    // Opens the offer; while it is up the game clock stands and no second offer opens.
    void ShowRewardedVideoPanel(const std::string& title, RewardedVideoType reason);
    // Skip button of the offer; also the end of its countdown.
    void OnRewardedVideoDialougeskip();
    // The viewer earned a rewarded video's reward (whoever asked for it).
    void OnRewardedVideoComplete();
    // The end has begun: an offer still up goes with it.
    void TakeDownForTheEnd();
    // The offer's countdown, on real time: "00:10" down to "00:00", then the offer is skipped.
    engine::Routine RewardedVideoTimer(int second);

    int TimeUpCount() const { return timeUpCount; }

    LevelExtaraMission levelExtraMission = LevelExtaraMission::none;  // copied at the level's start
    RewardedVideoType rewardedVideoType = RewardedVideoType::none;    // why the next video is asked for
    bool isExtramisionCheck = false;                                  // the mission's one forgiveness is used
    // The offer is up; the game clock stands until it closes.
    bool isRewardedVideoPanelOpen = false;

private:
    void MissionBroken(const char* report);
    void CloseRewardedVideoPanel();

    // A mission broke while the time-up offer was up; it is dealt with when that offer closes.
    bool isMissionBreakHeld = false;
    engine::RoutineHandle rewardedVideoTimer;
    // How often the clock ran out in this attempt.
    int timeUpCount = 0;
};

}  // namespace game
