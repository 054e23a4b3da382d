#pragma once

namespace engine {
class Node;
}

namespace game {

class SideOffersHandler;
struct RestaurantLayout;

// The level's video offers: six offer buttons at the floor plan's offer places (taken in turn), the offer
// dialog with its two layouts and the confirmation dialog, wired to one SideOffersHandler. Paths:
//   RestourentR/Canvas/sideOffers/offer0..5/button          (doubleCoins, serveAll, noBurn, fastCook,
//                                                            freeGems, freeCoins; tap to open the dialog)
//   RestourentR/Canvas/sideOfferDialog/content/coinPanel, otherPanel/discription, otherPanel/rewardImage,
//                         otherPanel/rewardText, watchBtn, closeBtn
//   RestourentR/Canvas/videoCompletePanel/content/message/videoCompleteText, okBtn
class SideOffersUi {
public:
    // The handler and the offer buttons: built before the level's HUD and panels, which cover them.
    static SideOffersHandler* BuildOffers(engine::Node* canvas, const RestaurantLayout& layout);
    // The two dialogs: built after the level's panels, over them.
    static void BuildDialogs(engine::Node* canvas, SideOffersHandler* handler);
};

}  // namespace game
