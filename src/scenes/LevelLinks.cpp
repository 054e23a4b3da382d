/*
 * Walks a built restaurant scene once per component type and copies the controller's references
 * into the components found. Values are taken as they stand at the call, so the waiter, the
 * customer manager, the HUD and the shop and pause panels must already be set on the controller. A
 * component added later, or a reference changed later, is not picked up without another call.
 */
#include "scenes/LevelLinks.h"

#include "boosters/SideOffers.h"
#include "engine/Node.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "level/EprisodeManager.h"
#include "level/TutorialScript.h"
#include "service/CustmerManager.h"
#include "service/CustmersScript.h"
#include "service/TipScript.h"
#include "service/WaiterScript.h"
#include "upgrades/CheckUpdate.h"

namespace game {

void HandLevelLinks(engine::Node* root, EprisodeManager& level) {
    // Read once and shared by the loops below; a null waiter would be passed on unchecked.
    WaiterScript* waiter = level.currentWaiter;
    const HudUi& hud = level.UI.hudUi;
    for (auto* producer : root->GetComponentsInChildren<MainFoodItem>(true)) producer->waiter = waiter;
    for (auto* station : root->GetComponentsInChildren<ItemsProcessingScript>(true)) station->waiter = waiter;
    for (auto* custmer : root->GetComponentsInChildren<CustmersScript>(true)) custmer->waiter = waiter;
    for (auto* spawner : root->GetComponentsInChildren<CustmerManager>(true))
        spawner->custmerCountText = hud.custmerCountText;
    for (auto* tip : root->GetComponentsInChildren<TipScript>(true))
        tip->custmerManager = level.custmerManager;
    for (auto* checker : root->GetComponentsInChildren<CheckUpdate>(true))
        checker->BuyPanel = level.UI.panels.shopPanel;
    // Side offers need the most links: the pause panel, the waiter and the HUD marks of three
    // boosts, which exist only after the HUD's booster row is built.
    for (auto* offers : root->GetComponentsInChildren<SideOffersHandler>(true)) {
        offers->pausePanel = level.UI.panels.pausePanel;
        offers->doubleCoinIcon = hud.BoosterMark(Boosts::doubleCoins);
        offers->noBurnIcon = hud.BoosterMark(Boosts::NOBurn);
        offers->instantCookIcon = hud.BoosterMark(Boosts::InstantCook);
        offers->waiter = waiter;
    }
    for (auto* tutorial : root->GetComponentsInChildren<TutorialScript>(true)) tutorial->waiter = waiter;
}

}  // namespace game
