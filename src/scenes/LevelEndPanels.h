#pragma once

namespace engine {
class Node;
}

namespace game {

class EprisodeManager;

// Builds the panels a restaurant level ends with and wires them to the level's controller: the win
// and fail panels, the second-chance offer and the two rating panels, each built whole under `canvas`.
//
// Node paths under RestourentR/Canvas (stable: tests and runner scripts use them):
//   winPanel/content/title, stars/slot0..2 (empty slots), stars/star0..2, missingStarsText,
//   confinitePartical, coinBox/winPanelEarneCoinText,
//     coinsParent/coin0..9, coinsParticals, nextUnlockItemText, nextUnlockItemImage,
//     UpdatedItemImage, updatedItemText, buttons/nextBtn, buttons/restartBtn, buttons/doubleCoinsBtn
//   failPanel/content/title, failReasonText, restartBtn, menuBtn
//   RewardedVideoPanel/content/title, timer, mission, watchBtn, skipBtn
//   RateUsPanel/content/text, likeBtn, feedBackBtn, notNowBtn
//   RateUsPanel2/content/text, rateUsBtn, notNowBtn
class LevelEndPanels {
public:
    static void Build(engine::Node* canvas, EprisodeManager* ctrl, int restorentNo);

    static constexpr int kFlyingCoins = 10;
};

}  // namespace game
