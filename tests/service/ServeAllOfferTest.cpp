// The serve-all video offer: every customer waiting with its order gets each open dish, as from the
// waiter; a customer still walking in or already gone is left alone.
#include <gtest/gtest.h>

#include "boosters/SideOffers.h"
#include "engine/Node.h"
#include "level/EprisodeManager.h"
#include "scenes/LevelLinks.h"
#include "service/CustmerSceneFixture.h"
#include "service/CustmersScript.h"

namespace svc_test {
namespace {

using game::Order;

class ServeAllOffer : public CustmerScene {};

TEST_F(ServeAllOffer, CompletesEveryOpenDishOfEveryWaitingCustomer) {
    SetLevel(1, 1,
             {Visit({Order::coffee, Order::fries}), Visit({Order::coffee}), Visit({Order::coffee}),
              Visit({Order::coffee})});
    Build({.seats = 3, .waiter = true});
    Play();
    ASSERT_GE(StepUntil([&] {
                  int placed = 0;
                  for (auto* c : Visible()) placed += c->isOrderPlaced;
                  return placed == 2;
              }),
              0);
    const int delivered = SavedStats().orderDlivers;
    std::vector<game::CustmersScript*> waiting;
    for (auto* c : Visible())
        if (c->isOrderPlaced) waiting.push_back(c);

    auto* offers = ctrl->node()->CreateChild("offers")->AddComponent<game::SideOffersHandler>();
    offers->context = ctrl->context;
    game::HandLevelLinks(offers->node(), *ctrl);
    auto* offer = offers->node()->CreateChild("serveAll")->AddComponent<game::GamePlaySideOffer>();
    offer->offerType = game::OfferType::serveAll;
    offers->currentClickedOffer = offer;
    offers->OnRewardedVideoComplete();

    for (auto* c : waiting) {
        EXPECT_TRUE(c->orders.empty());
    }
    EXPECT_EQ(SavedStats().orderDlivers, delivered + 3);
    Step(8);  // the served leave happy and pay
    EXPECT_EQ(SavedStats().HappyCustmers, 2);
}

}  // namespace
}  // namespace svc_test
