#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds "MapScene", the world map: five restaurant streets side by side on one horizontally
// scrolled map with their 300 level buttons, the header, the level popup with the boosters, the
// supplies shop, the upgrade shops, settings, the leaderboard and the exit dialog.
//
// Node paths (stable: the runner, tests and replays use them; R counts restaurants from 0, n is the
// map level number 1..300; Esc or Back taps the close button of the topmost open panel):
//   MapScene/MapSelectionScript                                   the controller
//   MapScene/Canvas/map/content/restaurantR/sign, street, levels/n (tap to open the popup; children
//     rim, star0..2, levelNo0, levelNo1, lock, ProPic; levels/road is drawn under them), signIcon,
//     billboard, constractionSite/hint (the stars that open the street), building, sky, skyline
//   MapScene/Canvas/header/xP, coins, daimonds, vegitables, stars, supplyTimer/timerText, addSuppliesBtn
//   MapScene/Canvas/buttons/playBtn, shopBtn, settingsBtn, leaderboardBtn, rewardedGemBtn, exitBtn,
//     customizationBtn (hidden until the decor scene exists)
//   MapScene/Canvas/wheelBtn/wheelTimer/TimerText, profileBtn/badge/notificationText
//   MapScene/Canvas/SpinWheel, dailySpin/...       the daily wheel (scenes/SpinWheelPanel.h)
//   MapScene/Canvas/SetProfileValues, profile/...  the profile (scenes/ProfilePanel.h)
//   MapScene/Canvas/levelinfo/content/levelNo, star0..2, coinText, timeText, customersText,
//     extraMissionText, PlayBtn, storeBtn/storeBtnIndigater, closeBtn, boostersComing,
//     boosters/noBurn, noAngery, instantCook, speedUp, doubleCoins (each countText, tickImage)
//   MapScene/Canvas/boosterBuyDialouge/content/price, boosterImage, buyBtn, closeBtn
//   MapScene/Canvas/supplyFinishPanle/content/buy3, buy5, buy10, buy18, timerText, closeBtn
//   MapScene/Canvas/supplyBuyPanle/content/buy3, buy5, buy10, buy18, closeBtn
//   MapScene/Canvas/NotEnought/content/closeBtn
//   MapScene/Canvas/customizationDailouge/content/yesBtn, noBtn
//   MapScene/Canvas/NewRestorentDailoge/content/closeBtn
//   MapScene/Canvas/exitPanel/content/yesBtn, noBtn
//   MapScene/Canvas/settingsPanel/...                               scenes/SettingsPanel.h
//   MapScene/Canvas/savePanel/...      the save file chooser of the settings (scenes/SavePanel.h)
//   MapScene/Canvas/shopR/content/foodTabBtn, applianceTabBtn, closeBtn, foodHeader, applianceHeader,
//     foodPanel/list/tiles/<item>_<level> (tap: the upgrade pop-up; children recommended, picture, name,
//     level (its pips), effect, price, owned, lock, coinIcon, gemIcon; the list scrolls),
//     appliancePanel/list/tiles/<item>_<level>, closeBtn; shopR/BuyPanel/content/updateBtn, closeBtn, ...
//   MapScene/Canvas/loadingPanelR/content/FillBar
//   MapScene/Canvas/leaderboard/panel/content/title, row0..4/{rank,name,score}, emptyText, closeBtn
//   MapScene/Canvas/tutorialImage, bag0..5, position1, position2
class MapScene {
public:
    static void Build(engine::Scene& scene);
    static void Register();

    static constexpr float kAreaWidth = 2400;
    static constexpr int kBags = 6;
    static constexpr int kLeaderboardRows = 5;
};

}  // namespace game
