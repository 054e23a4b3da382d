#pragma once
#include <array>
#include <vector>

#include "context/PopUpItems.h"
#include "data/Boosts.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// Widget references of a restaurant scene, all set by the scene builder.

struct Panels {
    engine::Node* winPanel = nullptr;
    engine::Node* failPanel = nullptr;
    engine::Node* RewardedVideoPanel = nullptr;
    engine::Node* pausePanel = nullptr;
    engine::Node* instructionPanel = nullptr;
    engine::Node* shopInstructionPanel = nullptr;
    PopUpItems* shopPanel = nullptr;  // the upgrade pop-up
    engine::Node* loadingPanel = nullptr;
    engine::Node* RateUsPanel = nullptr;
    engine::Node* RateUsPanel2 = nullptr;
};

struct HudUi {
    engine::Text* coinsText = nullptr;
    engine::Text* timerText = nullptr;
    engine::Text* custmerCountText = nullptr;
    engine::Image* specialTaskImage = nullptr;
    std::vector<engine::Sprite> specialTaskSprites;  // the extra-mission icons
    // Booster marks in the booster table's order, shown when the booster is on for this level.
    std::array<engine::Node*, kBoostCount> boosters{};
    engine::Node* BoosterMark(Boosts boost) const {
        const std::size_t i = BoostIndex(boost);
        return i < boosters.size() ? boosters[i] : nullptr;
    }
};

struct InstructionPanelItems {
    engine::Text* instructionCoinsText = nullptr;
    engine::Text* instructionTimeText = nullptr;
    engine::Text* instructionCustmersText = nullptr;
    engine::Text* extraMissionText = nullptr;
    engine::Image* specialTaskImage = nullptr;
};

struct WinPanelItems {
    engine::Text* winPanelEarneCoinText = nullptr;  // its parent is the coin box
    engine::Text* updatedItemText = nullptr;
    engine::Text* nextUnlockItemText = nullptr;
    engine::Image* nextUnlockItemImage = nullptr;
    std::vector<engine::Sprite> nextUnlockItemsSprites;
    engine::Image* UpdatedItemImage = nullptr;
    engine::Node* confinitePartical = nullptr;
    engine::Node* coinsParticals = nullptr;
    engine::Node* coinsParent = nullptr;
    engine::Node* doubleCoinsBtn = nullptr;
    std::vector<engine::Node*> stars;  // the three stars, in order
    engine::Node* buttons = nullptr;
    engine::Text* missingStarsText = nullptr;  // what the stars not earned needed; hidden at three
};

struct FailPanelItems {
    engine::Text* failReasonText = nullptr;  // the coins against the target, or the broken mission
};

struct OtherPanelsItems {
    engine::Node* StoreSkipBtn = nullptr;
    engine::Image* loadingFillBar = nullptr;  // fill amount shows the loading progress
};

struct RewardedVideoPanelItems {
    engine::Text* timer = nullptr;
    engine::Text* title = nullptr;
    engine::Text* mission = nullptr;  // which mission broke, under "OOPS!"; hidden for the time-up offer
    engine::Text* gives = nullptr;    // what the video gives, under "TIMES UP!"; hidden for the mission offer
};

struct UiItems {
    Panels panels;
    HudUi hudUi;
    InstructionPanelItems instructionPanelItems;
    WinPanelItems winPanelItems;
    FailPanelItems failPanelItems;
    OtherPanelsItems otherPanelsItems;
    RewardedVideoPanelItems rewardedVideoPanelItems;
};

}  // namespace game
