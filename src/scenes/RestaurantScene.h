#pragma once
#include <string>

#include "context/LevelRequest.h"

namespace engine {
class Scene;
}

namespace game {

// Builds a restaurant scene, "Restourent" + number, from the restaurant's kitchen plan and floor plan
// at the upgrade levels of the save, for one LevelRequest: the one LevelStart makes, or for a scene
// loaded by its name (tests, the runner's "scene"), the level GameManager names.
//
// Node paths (stable: the runner, tests, replays and the tutorial tap and read by them; R is the
// restaurant number, i counts from 0):
//   RestourentR                                                     holds the LevelContext
//   RestourentR/EprisodeManager, /CustmerManager, /Tutorial        the level's controllers
//   RestourentR/Canvas/background                                   floor, wall, windows and door pictures
//   RestourentR/Canvas/floor/decor/frontTable, centerTable, backTable, dinningTable, bg
//                                                                   the pieces a decor theme dresses
//   RestourentR/Canvas/floor/kitchen/counter                        the counter the kitchen stands on
//   RestourentR/Canvas/floor/chairs/seat<i>chair<k>                 the chairs behind the tables
//   RestourentR/Canvas/floor/corners/corner0..3                     the walking loop (0 top left, 1 bottom
//                                                                   left, 2 bottom right, 3 top right)
//   RestourentR/Canvas/floor/kitchen/<producer>                     egg, coffee, orange, ... (tap to fetch);
//                                                                   children picture, slot0.., spot,
//                                                                   recommended
//   RestourentR/Canvas/floor/kitchen/stove/burner0, burner1         the two burners (tap to put in / take
//                                                                   out; the node's picture is the tap
//                                                                   target; shown when the stove's level
//                                                                   opens them); children WhiteSmoke,
//                                                                   DarkSmoke, spot
//   RestourentR/Canvas/floor/kitchenFront/stove/burner0, burner1, /<station>
//                                                                   what a station holds, drawn in front
//                                                                   of the waiter: itemImage, itemImage2,
//                                                                   timerFrame/timerFillBar
//   RestourentR/Canvas/floor/kitchenFront/<producer>/timeBarFrame/timeBar
//                                                                   a working producer's bar, the same way
//   RestourentR/Canvas/floor/kitchen/stove/picture, chef, lid0, lid1, recommended
//   RestourentR/Canvas/floor/kitchen/<adder>                        bread, cheese (tap to add to the hand)
//   RestourentR/Canvas/floor/kitchen/storage/storage0..3            storage spots (shown when unlocked)
//   RestourentR/Canvas/floor/kitchen/emptySpaces/emptySpace0..1     counter spaces (shown by their level)
//   RestourentR/Canvas/floor/kitchen/dustbin
//   .../recommended                                                 on every upgradeable object: the marker
//                                                                   of an upgrade the level asks for (tap to
//                                                                   open the upgrade pop-up)
//   RestourentR/Canvas/floor/seats/seat0..                          tap to serve; children table,
//                                                                   CustmerPosition (the seated customer),
//                                                                   spot, tip/tipImage (tap to collect)
//   RestourentR/Canvas/floor/entrance/custmer0..                    the customer pool (StartPosition);
//                                                                   children figure, OrderPanel/slot0..2,
//                                                                   OrderPanel/timeBarFrame/timeBar
//   RestourentR/Canvas/floor/waiter                                 children body/figure, rightHand,
//                                                                   leftHand (each with coffeeMarker)
//   RestourentR/Canvas/floor/tick                                   the tap marker
//   RestourentR/Canvas/floor/refusalMark, refusalMark/reason/text, takes0..4
//                                                                   the cross where nothing changed hands
//                                                                   and, at a station, why
//   RestourentR/Canvas/floor/storageHint/text                       the once-per-player note on storage
//   RestourentR/Canvas/HUD/coinsText, timerText, custmerCountText, specialTaskImage, coinIcon, pauseBtn,
//                         boosters/noBurn, noAngery, instantCook, speedUp, doubleCoin
//   RestourentR/Canvas/instructionPanel/content/instructionCoinsText, instructionTimeText,
//                         instructionCustmersText, extraMissionText, specialTaskImage, PlayBtn
//   RestourentR/Canvas/shopInstructionPanel/content/closeBtn, RestourentR/Canvas/StoreSkipBtn
//   RestourentR/Canvas/shopPanel/content/...                        the upgrade pop-up's widgets
//   RestourentR/Canvas/pausePanel/content/resumeBtn, settingsBtn, menuBtn
//   RestourentR/Canvas/settingsPanel/...                    as on the map (scenes/SettingsPanel.h)
//   RestourentR/Canvas/loadingPanel/content/loadingFillBar
//   RestourentR/Canvas/winPanel, failPanel, RewardedVideoPanel, RateUsPanel, RateUsPanel2
//                                                                   frames the level results will fill
//
// Keys and pads (scenes/LevelKeys): the number keys 1..9 tap the level's points in the order the
// scene lists them under floor, each node before its children: the kitchen's producers, stove burners,
// adders, storage spots, empty spaces and dustbin as they stand above, then seats/seat0.. . Points
// that are hidden or whose item the level has not unlocked are left out, so in level 1-1 the keys are
// 1 egg, 2 coffee, 3 burner0, 4 bread, 5 emptySpace0, 6 dustbin, 7..9 seat0..seat2. The pad's
// shoulder buttons (and Tab, Shift+Tab) step the focus through the same list, A (Enter) taps it,
// X (Backspace) takes back the waiter's last queued point that he has not set off for.
class RestaurantScene {
public:
    static std::string SceneName(int restorentNo);
    // The restaurant has a kitchen plan and a floor plan.
    static bool CanBuild(int restorentNo);
    static void Build(engine::Scene& scene, const LevelRequest& request);
    // Registers the scene of every restaurant that can be built, and itself as LevelStart's loader.
    static void RegisterAll();
};

}  // namespace game
