/*
 * Checks what happens to a customer's order, from the key and price of a dish to the pay,
 * statistics and save that follow a delivery. The key tests call MakeOrderKey on plain food lists
 * and need no scene. The others set a level, build the fixture's scene, start play and step time
 * until a customer has placed its order. They then deliver by calling OnOrderComplete with an
 * order key, or by sending the waiter to the seat, and look at the open orders, the bubble, the
 * tip and the saved numbers. SetLevel has to come before Build, and Build before Play.
 */
#include <gtest/gtest.h>

#include "context/Feedback.h"
#include "data/GameManager.h"
#include "level/EprisodeManager.h"
#include "level/TutorialScript.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "service/CustmerManager.h"
#include "service/CustmerSceneFixture.h"
#include "service/CustmersScript.h"
#include "service/TipScript.h"
#include "service/WaiterScript.h"

namespace svc_test {
namespace {

using game::CustmersScript;
using game::FoodItems;
using game::Order;

// Relies on the order of FixtureFoodItems: egg is entry 0 and cheese entry 2. Reordering that list
// would set the levels of other items.
std::vector<FoodItems> WithLevels(int egg, int cheese) {
    auto items = FixtureFoodItems();
    items[0].CurrentLevel = egg;
    items[2].CurrentLevel = cheese;
    return items;
}

// One dish at given item levels with the key and price expected for it; a level has no effect when
// the dish does not contain that item.
struct KeyCase {
    const char* dish;
    int egg, cheese;  // item levels
    const char* key;
    int price;
};

TEST(CustmerOrderKey, KeysAndPricesOfDishesAtItemLevels) {
    // Upgradeable items add "L" and their level to the word, cookable ones add "cooked", and the
    // price is the sum of each item's price at its level. Egg at 3 and cheese at 2 take 9 from {5,
    // 7, 9} and 6 from {4, 6}, which with 3 for bread makes 18.
    const KeyCase cases[] = {
        {"egg_bread_cheese", 1, 1, "eggL1cooked+bread+cheeseL1", 5 + 3 + 4},
        {"egg_bread_cheese", 2, 1, "eggL2cooked+bread+cheeseL1", 7 + 3 + 4},
        {"egg_bread_cheese", 3, 2, "eggL3cooked+bread+cheeseL2", 9 + 3 + 6},
        {"egg_bread", 2, 1, "eggL2cooked+bread", 7 + 3},
        {"coffee", 3, 2, "coffee", 10},
        {"fries", 1, 1, "friescooked", 6},
        // words without a food item of that name stay as they are and add nothing
        {"bacon_bread", 1, 1, "bacon+bread", 3},
        {"pratzel_carimal_nut", 1, 1, "pratzel+carimal+nut", 0},
    };
    for (const auto& c : cases) {
        const auto k = CustmersScript::MakeOrderKey(c.dish, WithLevels(c.egg, c.cheese));
        EXPECT_EQ(k.key, c.key) << c.dish << " egg L" << c.egg << " cheese L" << c.cheese;
        EXPECT_EQ(k.price, c.price) << c.dish << " egg L" << c.egg << " cheese L" << c.cheese;
    }
}

TEST(CustmerOrderKey, EveryDishNameOfTheGameSplitsIntoItsWords) {
    // With no food items nothing can add a level or "cooked", so the key must be the name with its
    // underscores turned into plus signs.
    std::vector<FoodItems> none;
    for (int v = 0; v < game::kOrderCount; ++v) {
        const std::string name(game::OrderName(static_cast<Order>(v)));
        std::string expected = name;
        for (char& ch : expected)
            if (ch == '_') ch = '+';
        EXPECT_EQ(CustmersScript::MakeOrderKey(name, none).key, expected);
    }
}

TEST(CustmerOrderKey, FirstFoodItemOfANameWinsAndAShortPriceTablePaysNothing) {
    auto items = FixtureFoodItems();
    // Entry 3 is coffee at 10; a copy at 99 goes to the end of the list, so a price of 99 would
    // mean the later entry had won.
    FoodItems second = items[3];
    second.salePrice = {99};
    items.push_back(second);
    EXPECT_EQ(CustmersScript::MakeOrderKey("coffee", items).price, 10);

    platform::LogCapture log;
    // Level 4 lies past the end of {5, 7, 9}: the egg keeps its level in the key but adds 0,
    // leaving the 3 for bread, and a log line mentions it.
    const auto k = CustmersScript::MakeOrderKey("egg_bread", WithLevels(4, 1));  // egg has three prices
    EXPECT_EQ(k.key, "eggL4cooked+bread");
    EXPECT_EQ(k.price, 3);
    EXPECT_TRUE(log.Contains("egg"));
}

class CustmerOrderTest : public CustmerScene {
protected:
    // Builds a level with a single visit and steps until the first visible customer has placed its
    // order. A timeout fails the test here but does not stop it, and the result may be null, so
    // callers assert on it before use.
    CustmersScript* SeatOne(std::vector<Order> dishes) {
        SetLevel(1, 1, {Visit(std::move(dishes))});
        Build();
        Play();
        CustmersScript* c = nullptr;
        EXPECT_GE(StepUntil([&] {
                      auto v = Visible();
                      c = v.empty() ? nullptr : v.front();
                      return c && c->isOrderPlaced;
                  }),
                  0);
        return c;
    }
    game::TipScript* TipOf(CustmersScript* c) { return tips[c->currentSeatNo]; }
};

TEST_F(CustmerOrderTest, BubbleLayoutFollowsTheOpenDishes) {
    CustmersScript* c = SeatOne({Order::egg_bread_cheese, Order::coffee, Order::fries});
    ASSERT_NE(c, nullptr);
    const auto& box = c->orderBoxItems;
    EXPECT_EQ(c->orders, (std::vector<std::string>{"eggL2cooked+bread+cheeseL1", "coffee", "friescooked"}));
    // One amount per open dish, in the order of the keys: 7 + 3 + 4 for the egg at level 2 with
    // bread and cheese, then 10 and 6.
    EXPECT_EQ(c->Tips(), (std::vector<int>{14, 10, 6}));
    EXPECT_TRUE(box.OrderPanel->activeSelf());
    EXPECT_EQ(box.OrderPanel->size, (engine::Vec2{460, 325}));
    EXPECT_EQ(box.OrderImage[2]->sprite.name, "pic_friescooked");

    // Delivering the middle dish closes the gap: the fries move from slot 2 to slot 1, slot 2 is
    // hidden, and the panel gets lower but keeps its width. With one dish left it gets narrower
    // too.
    c->OnOrderComplete("coffee", {});
    EXPECT_EQ(box.OrderPanel->size, (engine::Vec2{460, 190}));
    EXPECT_EQ(box.OrderImage[0]->sprite.name, "pic_eggL2cooked+bread+cheeseL1");
    EXPECT_EQ(box.OrderImage[1]->sprite.name, "pic_friescooked");
    EXPECT_TRUE(box.OrderImage[1]->node()->activeSelf());
    EXPECT_FALSE(box.OrderImage[2]->node()->activeSelf());

    c->OnOrderComplete("eggL2cooked+bread+cheeseL1", {});
    EXPECT_EQ(box.OrderPanel->size, (engine::Vec2{275, 190}));
    EXPECT_TRUE(box.OrderImage[0]->node()->activeSelf());
    EXPECT_FALSE(box.OrderImage[1]->node()->activeSelf());

    c->OnOrderComplete("friescooked", {});
    EXPECT_FALSE(box.OrderPanel->activeSelf());
    // The sum of the three amounts, 14 + 10 + 6.
    EXPECT_EQ(c->givenTip, 30);
}

TEST_F(CustmerOrderTest, TwoDishesRefillPatienceThenTheLastMakesItHappy) {
    CustmersScript* c = SeatOne({Order::coffee, Order::egg_bread});
    ASSERT_NE(c, nullptr);
    // Lets some patience run down first, so that the 80 read after the delivery proves a refill.
    Step(5);
    c->OnOrderComplete("coffee", {});
    EXPECT_EQ(c->RemainingTime(), 80);
    // 80 less 37.5 leaves 42.5, which is reported as the whole number 43.
    Step(37.5f);
    ASSERT_EQ(c->RemainingTime(), 43);
    c->OnOrderComplete("eggL2cooked+bread", {});
    EXPECT_EQ(c->givenXP, 10);
    // 10 for the coffee plus 7 + 3 for the egg and bread.
    EXPECT_EQ(c->givenTip, 20);
    EXPECT_EQ(Clip(c), "happy_jump_05");
    EXPECT_EQ(spawner->custmersServed, 1);
    // The customer counts as served at once, but its order is complete only after the happy jump,
    // so this is still false here and true a second later.
    EXPECT_FALSE(c->isOrderComplete);

    // Taken before time moves on, so the tip is looked up at the seat where the customer was
    // served.
    const int seat = c->currentSeatNo;
    Step(1);
    EXPECT_TRUE(c->isOrderComplete);
    EXPECT_EQ(tips[seat]->tipAmount, 20);
    const auto s = SavedStats();
    EXPECT_EQ(s.HappyCustmers, 1);
    EXPECT_EQ(s.custmersServed, 1);
    EXPECT_EQ(s.orderDlivers, 2);
    EXPECT_EQ(s.angryCustmers, 0);
    EXPECT_EQ(s.xP, 10);
    const auto file = platform::Storage::Read("GameData.json");
    ASSERT_TRUE(file.has_value());
    // Matches the raw text of the save, so renaming or reordering these fields fails here even if
    // the game could still read its own file.
    EXPECT_NE(file->find("\"orderDlivers\":2,\"custmersServed\":1,\"angryCustmers\":0,\"HappyCustmers\":1"),
              std::string::npos);
}

TEST_F(CustmerOrderTest, SameDishTwiceIsOneEntryPerDelivery) {
    CustmersScript* c = SeatOne({Order::coffee, Order::coffee});
    ASSERT_NE(c, nullptr);
    // One delivery removes one of the two equal entries and pays for one, 10 and not 20.
    c->OnOrderComplete("coffee", {});
    EXPECT_EQ(c->orders, std::vector<std::string>{"coffee"});
    EXPECT_EQ(c->givenTip, 10);
}

TEST_F(CustmerOrderTest, UnwantedDishChangesNoEntryButCountsAndRefills) {
    CustmersScript* c = SeatOne({Order::coffee});
    ASSERT_NE(c, nullptr);
    Step(10);
    // The key matches no open entry, so nothing is removed or paid, yet patience returns to 80 and
    // the delivery is counted.
    c->OnOrderComplete("friescooked", {});
    EXPECT_EQ(c->orders, std::vector<std::string>{"coffee"});
    EXPECT_EQ(c->givenTip, 0);
    EXPECT_EQ(c->RemainingTime(), 80);
    EXPECT_EQ(SavedStats().orderDlivers, 1);
}

// Whether the double coins boost is on, and the tip then expected for one delivered coffee.
struct AngryPayCase {
    bool doubleCoins;
    int tip;
};

TEST_F(CustmerOrderTest, AngryCustomerPaysForWhatWasDelivered) {
    for (const AngryPayCase p : {AngryPayCase{false, 10}, AngryPayCase{true, 20}}) {
        SCOPED_TRACE(p.doubleCoins ? "double coins" : "plain");
        // The framework has already run SetUp once and will run TearDown at the end, so this pair
        // in between gives each case a fresh scene and keeps the calls balanced.
        TearDown();
        SetUp();
        game::GameManager::Instance()->is2XCoinsBoostActive = p.doubleCoins;
        CustmersScript* c = SeatOne({Order::egg_bread, Order::coffee, Order::fries});
        ASSERT_NE(c, nullptr);
        c->OnOrderComplete("coffee", {});
        EXPECT_EQ(c->orders, (std::vector<std::string>{"eggL2cooked+bread", "friescooked"}));
        // Waits for patience to run out, when the open entries are overwritten with "canceled";
        // their number stays at two.
        ASSERT_GE(StepUntil([&] { return c->orders.front() == "canceled"; }), 0);
        EXPECT_EQ(c->orders, (std::vector<std::string>{"canceled", "canceled"}));
        const int seat = c->currentSeatNo;
        Step(1.05f);
        // Only the coffee was delivered, so its 10 is paid, or 20 with the boost; the two canceled
        // dishes add nothing.
        EXPECT_EQ(tips[seat]->tipAmount, p.tip);
    }
}

TEST_F(CustmerOrderTest, ServingAnAngryOrHappyCustomerAgainChangesNothing) {
    CustmersScript* c = SeatOne({Order::coffee, Order::fries});
    ASSERT_NE(c, nullptr);
    ASSERT_GE(StepUntil([&] { return c->orders.front() == "canceled"; }), 0);
    // "canceled" is the very text now held by both entries, so a plain comparison would accept it
    // as a dish. Neither call may pay, count as a delivery or make the customer happy.
    c->OnOrderComplete("canceled", {});
    c->OnOrderComplete("canceled", {});
    EXPECT_EQ(c->givenTip, 0);
    EXPECT_EQ(spawner->custmersServed, 0);
    Step(1.05f);
    EXPECT_EQ(spawner->RemainingCustmers(), 0);  // left once
    // The level's only customer has left, and the extra deliveries must not start the ending a
    // second time.
    EXPECT_EQ(ctrl->EndSequenceStarts(), 1);
    const auto s = SavedStats();
    EXPECT_EQ(s.HappyCustmers, 0);
    EXPECT_EQ(s.angryCustmers, 1);
    EXPECT_EQ(s.orderDlivers, 0);
}

TEST_F(CustmerOrderTest, PicturesComeFromTheSpawnerWhenItUsesItsOwn) {
    CustmersScript* c = SeatOne({Order::coffee});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->orderBoxItems.OrderImage[0]->sprite, (engine::Sprite{"pic_coffee", {80, 80}}));
    // The picture's node takes the size of its sprite, 80 by 80.
    EXPECT_EQ(c->orderBoxItems.OrderImage[0]->node()->size, (engine::Vec2{80, 80}));
}

TEST_F(CustmerOrderTest, WaiterServesTheSeatedCustomerThroughItsSeat) {
    SetLevel(1, 1, {Visit({Order::coffee, Order::fries}), Visit({Order::coffee})});
    Build({.waiter = true});
    Play();
    CustmersScript* c = nullptr;
    ASSERT_GE(StepUntil([&] {
                  auto v = Visible();
                  c = v.empty() ? nullptr : v.front();
                  return c && c->isOrderPlaced;
              }),
              0);
    EXPECT_EQ(c->orderBoxItems.OrderImage[0]->sprite.name, "waiter_coffee");  // the waiter's pictures
    // The dishes are put straight into the hands, so the item id and the matching free flag have
    // to be set together.
    waiter->rightHandItemId = "friescooked";
    waiter->isRightHandFree = false;
    waiter->leftHandItemId = "eggL2cooked+bread";  // nobody asks for it: it stays in the hand
    waiter->isLeftHandFree = false;
    // Sends the waiter to the point that belongs to this customer's seat; the queue is empty once
    // the visit has been dealt with.
    waiter->AddPointToList(routePoints[c->currentSeatNo]);
    ASSERT_GE(StepUntil([&] { return waiter->queuedPoints() == 0; }, 5), 0);
    EXPECT_TRUE(waiter->isRightHandFree);
    EXPECT_EQ(waiter->leftHandItemId, "eggL2cooked+bread");
    EXPECT_EQ(c->orders, std::vector<std::string>{"coffee"});
    // Only the fries were handed over, for 6; the coffee is still open.
    EXPECT_EQ(c->givenTip, 6);
}

TEST_F(CustmerOrderTest, TheTutorialHearsOfTheBubbleAndOfEveryDelivery) {
    SetLevel(1, 1, {Visit({Order::coffee, Order::fries})});
    Build({.tutorial = true});
    ASSERT_NE(tutorial, nullptr);
    // Set before Play so that the first bubble is already reported.
    game::GameManager::Instance()->isInTutorial = true;
    Play();
    CustmersScript* c = nullptr;
    ASSERT_GE(StepUntil([&] {
                  auto v = Visible();
                  c = v.empty() ? nullptr : v.front();
                  return c && c->isOrderPlaced;
              }),
              0);
    EXPECT_EQ(tutorial->reports(), std::vector<std::string>{"custmer"});
    c->OnOrderComplete("coffee", {});
    // the delivery itself and the redrawn bubble
    EXPECT_EQ(tutorial->reports(), (std::vector<std::string>{"custmer", "custmer", "custmer"}));
    // With the flag off the same kind of delivery adds no report, so the count stays at three.
    game::GameManager::Instance()->isInTutorial = false;
    c->OnOrderComplete("friescooked", {});
    EXPECT_EQ(tutorial->reports().size(), 3u);
}

}  // namespace
}  // namespace svc_test

namespace svc_test {
namespace {

// A dish the customer does not want stays in the hand, and the cross goes up over the customer.
TEST_F(CustmerOrderTest, ACustomerTurningTheDishDownIsMarked) {
    SetLevel(1, 1, {Visit({Order::coffee})});
    Build({.waiter = true});
    engine::Node* mark = waiter->node()->parent()->CreateChild("refusalMark");
    // Starts hidden, so finding it active later shows that the refusal switched it on.
    mark->SetActive(false);
    waiter->refusalMark = mark->AddComponent<game::RefusalMark>();
    Play();
    CustmersScript* c = nullptr;
    ASSERT_GE(StepUntil([&] {
                  auto v = Visible();
                  c = v.empty() ? nullptr : v.front();
                  return c && c->isOrderPlaced;
              }),
              0);
    waiter->rightHandItemId = "friescooked";
    waiter->isRightHandFree = false;
    waiter->AddPointToList(routePoints[c->currentSeatNo]);
    ASSERT_GE(StepUntil([&] { return waiter->queuedPoints() == 0; }, 5), 0);
    EXPECT_EQ(waiter->rightHandItemId, "friescooked");
    EXPECT_TRUE(mark->activeSelf());
    // The mark was created beside the waiter, so a matching x means it was moved to the customer.
    EXPECT_FLOAT_EQ(mark->position().x, c->node()->position().x);
}

}  // namespace
}  // namespace svc_test
