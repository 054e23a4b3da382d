// Every exchange the waiter does on arrival, by partner kind: what the hands hold before and after.
#include "kitchen/EmptySpaceScript.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/KitchenFixture.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/StorageLocationsScript.h"

namespace kitchen_test {
namespace {

using game::PointType;

// What the waiter carries, as item ids. An empty id stands for a free hand, so a default Hands
// means that nothing is held.
struct Hands {
    std::string right, left;
    bool operator==(const Hands&) const = default;
};
// Lets a failed comparison print both hands by id.
std::ostream& operator<<(std::ostream& os, const Hands& h) {
    return os << "{right \"" << h.right << "\", left \"" << h.left << "\"}";
}

// The waiter stands on the point's spot, so a tap is served in the next frame.
class Exchange : public SceneTest {
protected:
    // Puts the waiter and the point on the same place and adds the partner to the point's own
    // node, where the waiter finds it. The configure callback runs while the scene is still being
    // built, so its settings are in place before the partner's set-up in the first frame.
    template <class Partner>
    Partner* Build(PointType type, const std::function<void(Partner*)>& configure = {}) {
        Partner* partner = nullptr;
        Load([&](Node* root) {
            waiter_ = MakeWaiter(root, {0, 200});
            point_ = MakePoint(root, "point", type, {{{0, 200}, 0, 3}});
            partner = point_->node()->AddComponent<Partner>();
            if (configure) configure(partner);
        });
        return partner;
    }
    // The id and the free flag are separate fields on the waiter and must agree. Setting them
    // together keeps a test from starting with a hand that holds an item and yet counts as free.
    void Hold(const Hands& h) {
        auto take = [](std::string& id, bool& free, const std::string& what) {
            id = what;
            free = what.empty();
        };
        take(waiter_->rightHandItemId, waiter_->isRightHandFree, h.right);
        take(waiter_->leftHandItemId, waiter_->isLeftHandFree, h.left);
    }
    // Reading the hands also checks that flag and id still agree, so each exchange that ends in
    // this call is tested for updating both.
    Hands Held() const {
        EXPECT_EQ(waiter_->isRightHandFree, waiter_->rightHandItemId.empty());
        EXPECT_EQ(waiter_->isLeftHandFree, waiter_->leftHandItemId.empty());
        return {waiter_->rightHandItemId, waiter_->leftHandItemId};
    }
    // Queues the point and gives the waiter one step. The asserts make sure that the exchange is
    // over, with no walk under way and nothing left in the queue, before the caller looks at the
    // hands. A failed assert ends only this helper, not the test that called it.
    void Visit() {
        waiter_->AddPointToList(point_);
        Step();
        ASSERT_FALSE(waiter_->onTheWay());
        ASSERT_EQ(waiter_->queuedPoints(), 0);
    }
    game::WaiterScript* waiter_ = nullptr;
    game::PointScript* point_ = nullptr;
};

// ---------------------------------------------------------------- producer

struct ProducerCase {
    const char* name;
    Hands before;
    int ready;  // pieces held
    // Such a producer keeps its piece even when one is ready and both hands are free.
    bool directSend;
    Hands after;
    int readyAfter;
};
KITCHEN_CASE_PRINTER(ProducerCase)

const ProducerCase kProducerCases[] = {
    {"empty hands: right first", {}, 2, false, {"eggL1", ""}, 1},
    {"right full: left takes", {"fries", ""}, 2, false, {"fries", "eggL1"}, 1},
    {"both full: nothing", {"fries", "coffee"}, 2, false, {"fries", "coffee"}, 2},
    {"nothing ready: nothing", {}, 0, false, {}, 0},
    {"direct send is never served", {}, 1, true, {}, 1},
};

class ProducerExchange : public Exchange, public ::testing::WithParamInterface<ProducerCase> {};

TEST_P(ProducerExchange, PicksUp) {
    const ProducerCase& c = GetParam();
    auto* producer = Build<game::MainFoodItem>(PointType::MainFoodItem, [&](game::MainFoodItem* p) {
        p->name = "egg";
        p->ItemId = "eggL1";
        p->ReadyTime = 5;
        p->Maxitems = 2;
        p->isDirectSend = c.directSend;
        p->isStartManually = true;  // stays off: the test sets its pieces
    });
    producer->currentItems = c.ready;
    // With production off nobody else keeps these flags in step with the count, so they are
    // derived from it: two pieces set both to true, none sets both to false.
    producer->isreadyToNextProcess = producer->isAvalable = c.ready > 0;
    Hold(c.before);
    Visit();
    EXPECT_EQ(Held(), c.after);
    // One visit takes one piece at most: with two pieces and two free hands the count goes from 2
    // to 1, and the left hand stays empty.
    EXPECT_EQ(producer->currentItems, c.readyAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProducerExchange, ::testing::ValuesIn(kProducerCases), NamedCase());

TEST_F(Exchange, TappingAProducerTwiceFillsBothHandsRightFirst) {
    auto* producer = Build<game::MainFoodItem>(PointType::MainFoodItem, [](game::MainFoodItem* p) {
        p->ItemId = "eggL1";
        p->ReadyTime = 5;
        p->Maxitems = 2;
        p->isStartManually = true;
    });
    producer->currentItems = 2;
    producer->isreadyToNextProcess = producer->isAvalable = true;
    // The same point may stand in the queue twice, and each entry is a visit of its own. The first
    // fills the right hand, the second finds it full and fills the left.
    waiter_->AddPointToList(point_);
    waiter_->AddPointToList(point_);
    Step(3);
    EXPECT_EQ(Held(), (Hands{"eggL1", "eggL1"}));
    EXPECT_EQ(producer->currentItems, 0);
    // Taking the last piece has to clear the ready flag too, or the next visit would find a
    // producer that claims to be ready with nothing to give.
    EXPECT_FALSE(producer->isreadyToNextProcess);
    EXPECT_EQ(waiter_->sG->currentClip(), "stand_two_handdd");
}

// ---------------------------------------------------------------- processing station

struct StationCase {
    const char* name;
    Hands before;
    // Station: what it holds ("" nothing), whether that is done, adder or single-served, dispenser.
    std::string holds;
    bool done;
    bool adder;
    // A dispenser fills both free hands in one visit and still holds its item afterwards, whereas
    // a producer hands out one piece per visit.
    bool dispenser;
    bool unlocked;
    Hands after;
    std::string holdsAfter;  // CurrntItemID after the visit
    bool hasAfter;
    // This flag says nothing on its own. After a finished item is taken out it stays true while
    // the station is empty, so it has to be read together with hasAfter.
    bool doneAfter;
};
KITCHEN_CASE_PRINTER(StationCase)

// Accepts eggL1 (AddId "cooked") as a burner, or eggL1cooked (AddId "+bread") as an adder.
const StationCase kStationCases[] = {
    {"empty station takes the right item",
     {"eggL1", ""},
     "",
     false,
     false,
     false,
     true,
     {"", ""},
     "eggL1cooked",
     true,
     false},
    {"both accepted: only the right goes in",
     {"eggL1", "eggL1"},
     "",
     false,
     false,
     false,
     true,
     {"", "eggL1"},
     "eggL1cooked",
     true,
     false},
    {"right refused: the left is offered",
     {"fries", "eggL1"},
     "",
     false,
     false,
     false,
     true,
     {"fries", ""},
     "eggL1cooked",
     true,
     false},
    {"nothing accepted: hands keep their items",
     {"fries", "coffee"},
     "",
     false,
     false,
     false,
     true,
     {"fries", "coffee"},
     "",
     false,
     false},
    {"finished single-served with an accepted item: swap",
     {"eggL1", ""},
     "eggL1cooked",
     true,
     false,
     false,
     true,
     {"eggL1cooked", ""},
     "eggL1cooked",
     true,
     false},
    {"finished: refused left, empty right takes it out",
     {"", "fries"},
     "eggL1cooked",
     true,
     false,
     false,
     true,
     {"eggL1cooked", "fries"},
     "",
     false,
     true},
    {"finished: empty hands, the right takes it",
     {},
     "eggL1cooked",
     true,
     false,
     false,
     true,
     {"eggL1cooked", ""},
     "",
     false,
     true},
    {"still processing: the held item stays",
     {"eggL1", ""},
     "eggL1cooked",
     false,
     false,
     false,
     true,
     {"eggL1", ""},
     "eggL1cooked",
     true,
     false},
    {"dispenser: one for each empty hand",
     {},
     "coffee",
     true,
     false,
     true,
     true,
     {"coffee", "coffee"},
     "coffee",
     true,
     true},
    {"adder with a finished batch adds to the held item and restarts",
     {"eggL1cooked", ""},
     "",
     true,
     true,
     false,
     true,
     {"eggL1cooked+bread", ""},
     "",
     true,
     false},
    {"adder holding nothing starts a batch with empty hands",
     {},
     "",
     false,
     true,
     false,
     true,
     {},
     "",
     true,
     false},
    {"adder batch is never taken out by an empty hand", {}, "", true, true, false, true, {}, "", true, true},
    {"locked station takes part in nothing",
     {"eggL1", ""},
     "",
     false,
     false,
     false,
     false,
     {"eggL1", ""},
     "",
     false,
     false},
};

class StationExchange : public Exchange, public ::testing::WithParamInterface<StationCase> {};

TEST_P(StationExchange, PutsInTakesOutSwapsAndAdds) {
    const StationCase& c = GetParam();
    auto* station = Build<game::ItemsProcessingScript>(
        PointType::FoodProcesingStation, [&](game::ItemsProcessingScript* s) {
            s->name = c.adder ? "bread" : "stove";
            s->isunlocked = c.unlocked;
            // Five seconds is far longer than the steps a case runs, so whatever goes in during
            // the visit is still unfinished when the flags are checked.
            s->ProcessingTime = c.dispenser ? 0 : 5;
            s->isSingleServed = !c.adder;
            s->OpprationOnId = {c.adder ? "eggL1cooked" : "eggL1"};
            // The id grows with each station: eggL1 put on the stove is listed as eggL1cooked at
            // once, even before it is done, and the adder turns that into eggL1cooked+bread in the
            // waiter's hand.
            s->AddId = c.adder ? "+bread" : "cooked";
            if (c.dispenser) s->CurrntItemID = c.holds;
        });
    // The station's own set-up has to run first; the state written below would otherwise be in
    // place before it and could be overwritten.
    Step();  // set-up
    // An adder never shows an id for its batch, so its cases mark a batch through the done flag.
    // For the other stations a non-empty id means that something is inside.
    const bool holds = c.adder ? c.done : !c.holds.empty();
    // A dispenser is left out because it stocks itself: it got its id while the scene was built
    // and has no processing time to wait for.
    if (holds && !c.dispenser) {
        station->isHasItem = true;
        station->isfree = false;
        station->isItemReadyToNextProcess = c.done;
        station->CurrntItemID = c.holds;
    }
    Hold(c.before);
    Visit();
    EXPECT_EQ(Held(), c.after);
    EXPECT_EQ(station->CurrntItemID, c.holdsAfter);
    EXPECT_EQ(station->isHasItem, c.hasAfter);
    // In the swap case the station shows eggL1cooked both before and after the visit. Only this
    // flag, going from true to false, tells that the finished egg came out and a new one went in.
    EXPECT_EQ(station->isItemReadyToNextProcess, c.doneAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, StationExchange, ::testing::ValuesIn(kStationCases), NamedCase());

// ---------------------------------------------------------------- storage spot

struct StorageCase {
    const char* name;
    Hands before;
    bool unlocked;
    // A locked spot can hold an item too: it is stored whatever the lock says, and the case then
    // expects the visit to leave it there.
    std::string stored;
    Hands after;
    std::string storedAfter;
};
KITCHEN_CASE_PRINTER(StorageCase)

const StorageCase kStorageCases[] = {
    {"empty hands: right takes", {}, true, "eggL1cooked", {"eggL1cooked", ""}, ""},
    {"right full: left takes", {"coffee", ""}, true, "eggL1cooked", {"coffee", "eggL1cooked"}, ""},
    {"both full: nothing", {"coffee", "fries"}, true, "eggL1cooked", {"coffee", "fries"}, "eggL1cooked"},
    {"locked: ignored", {}, false, "eggL1cooked", {}, "eggL1cooked"},
    {"free: nothing to take", {}, true, "", {}, ""},
    {"held item goes nowhere: the waiter never puts into storage",
     {"eggL1cooked", ""},
     true,
     "",
     {"eggL1cooked", ""},
     ""},
};

class StorageExchange : public Exchange, public ::testing::WithParamInterface<StorageCase> {};

TEST_P(StorageExchange, TakesOut) {
    const StorageCase& c = GetParam();
    auto* spot =
        Build<game::StorageLocationsScript>(PointType::Storage, [&](game::StorageLocationsScript* s) {
            s->isunlocked = c.unlocked;
            s->itemImage = s->node()->CreateChild("item")->AddComponent<engine::Image>();
        });
    // The item goes in through the spot's own method and not by setting fields, so the id, the
    // free flag and the picture start out consistent.
    if (!c.stored.empty()) spot->OnItemRecive(c.stored);
    Hold(c.before);
    Visit();
    EXPECT_EQ(Held(), c.after);
    EXPECT_EQ(spot->currentItemID, c.storedAfter);
    EXPECT_EQ(spot->isfree, c.storedAfter.empty());
    // The picture is checked only where an item was really taken out. It is made transparent at
    // that point, not removed.
    if (!c.stored.empty() && c.storedAfter.empty()) {
        EXPECT_EQ(spot->itemImage->color.a, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StorageExchange, ::testing::ValuesIn(kStorageCases), NamedCase());

// ---------------------------------------------------------------- empty space

struct SpaceCase {
    const char* name;
    Hands before;
    std::string stored;
    Hands after;
    std::string storedAfter;
};
KITCHEN_CASE_PRINTER(SpaceCase)

const SpaceCase kSpaceCases[] = {
    {"holds, right empty: right takes", {"", "fries"}, "coffee", {"coffee", "fries"}, ""},
    {"holds, right full: left takes", {"fries", ""}, "coffee", {"fries", "coffee"}, ""},
    {"holds, both full: swaps with the right hand",
     {"fries", "eggL1"},
     "coffee",
     {"coffee", "eggL1"},
     "fries"},
    {"empty: the right item is put down", {"fries", "eggL1"}, "", {"", "eggL1"}, "fries"},
    {"empty: the left item when the right hand is empty", {"", "eggL1"}, "", {}, "eggL1"},
    {"empty and empty hands: nothing", {}, "", {}, ""},
};

class SpaceExchange : public Exchange, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SpaceExchange, PutsDownPicksUpOrSwaps) {
    const SpaceCase& c = GetParam();
    auto* space = Build<game::EmptySpaceScript>(PointType::EmptySpace, [](game::EmptySpaceScript* s) {
        s->itemImage = s->node()->CreateChild("item")->AddComponent<engine::Image>();
    });
    // Storing comes before the hands are filled and uses the space's own method, with a picture
    // for the item. Unlike a storage spot, this space also takes items from the waiter during the
    // visit.
    if (!c.stored.empty()) space->OnReciveItem(c.stored, Picture(c.stored));
    Hold(c.before);
    Visit();
    // In the swap case the waiter comes with fries and eggL1 to a space that holds coffee. The
    // coffee goes to the right hand, the fries take its place, and the left hand is not touched.
    EXPECT_EQ(Held(), c.after);
    EXPECT_EQ(space->currentItemId, c.storedAfter);
    if (!c.storedAfter.empty()) {
        // The picture comes from the waiter's table.
        EXPECT_EQ(space->itemImage->sprite, waiter_->items.at(c.storedAfter));
        // The picture must be opaque again, since picking an item up leaves it with an alpha of 0.
        EXPECT_EQ(space->itemImage->color.a, 1.0f);
    } else if (!c.stored.empty()) {
        EXPECT_EQ(space->itemImage->color.a, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpaceExchange, ::testing::ValuesIn(kSpaceCases), NamedCase());

}  // namespace
}  // namespace kitchen_test

// ---------------------------------------------------------------- dustbin and seat

#include "data/GameDataManager.h"
#include "service/CustmerSceneFixture.h"
#include "service/CustmersScript.h"

namespace kitchen_test {
namespace {

struct BinCase {
    const char* name;
    Hands before;
    Hands after;
    int thrown;
};
KITCHEN_CASE_PRINTER(BinCase)

const BinCase kBinCases[] = {
    {"right first", {"eggL1cookedBurned", "coffee"}, {"", "coffee"}, 1},
    {"left when the right is empty", {"", "coffee"}, {}, 1},
    {"empty hands: nothing, still a visit", {}, {}, 0},
};

class BinExchange : public Exchange, public ::testing::WithParamInterface<BinCase> {};

TEST_P(BinExchange, ThrowsOneItemAndCountsIt) {
    const BinCase& c = GetParam();
    // The waiter needs no partner script at a dustbin; the type of the point is enough. The tap
    // area is there only because Build has to add some component.
    Build<engine::TapArea>(PointType::Dustbin);
    game::GameDataManager* store = game::GameDataManager::Instance();  // the level's
    ASSERT_TRUE(store);
    // The count is read from the save before and after the visit, so the test covers the writing
    // of the statistic and not just the value in memory.
    store->LoadJson();
    const int before = store->data.playerData.stats.itemsInBin;
    Hold(c.before);
    Visit();
    EXPECT_EQ(Held(), c.after);
    store->LoadJson();
    // At most one item goes per visit: with both hands full the right one is emptied, the left
    // keeps its coffee and the count rises by 1. Empty hands leave the count as it was.
    EXPECT_EQ(store->data.playerData.stats.itemsInBin, before + c.thrown);
}

INSTANTIATE_TEST_SUITE_P(Cases, BinExchange, ::testing::ValuesIn(kBinCases), NamedCase());

}  // namespace
}  // namespace kitchen_test

// The seat exchange runs on the customer fixture's restaurant: real customers with their bubbles.
namespace svc_test {
namespace {

using game::Order;
using kitchen_test::Hands;

struct SeatCase {
    const char* name;
    std::vector<Order> dishes;
    Hands before;
    Hands after;
    // Open entries are item ids, not the dishes that were ordered: Order::fries is waited for as
    // friescooked, while Order::coffee is plain coffee.
    std::vector<std::string> ordersAfter;
};
KITCHEN_CASE_PRINTER(SeatCase)

const SeatCase kSeatCases[] = {
    {"right hand serves", {Order::coffee, Order::fries}, {"coffee", ""}, {}, {"friescooked"}},
    {"left hand serves", {Order::coffee, Order::fries}, {"", "friescooked"}, {}, {"coffee"}},
    {"both hands serve one customer", {Order::coffee, Order::fries}, {"friescooked", "coffee"}, {}, {}},
    {"an unwanted item stays in the hand",
     {Order::coffee, Order::fries},
     {"eggL2cooked+bread", "coffee"},
     {"eggL2cooked+bread", ""},
     {"friescooked"}},
    {"the same dish twice: one entry per item",
     {Order::coffee, Order::coffee},
     {"coffee", ""},
     {},
     {"coffee"}},
    {"two of a dish asked once: the left keeps its one",
     {Order::coffee, Order::fries},
     {"coffee", "coffee"},
     {"", "coffee"},
     {"friescooked"}},
};

class SeatExchange : public CustmerScene, public ::testing::WithParamInterface<SeatCase> {
protected:
    // Steps until the customer in front has placed its order, because there are no open entries to
    // serve before that. The cases have a single customer in the level, so the one in front is the
    // one meant.
    game::CustmersScript* WaitingCustomer() {
        game::CustmersScript* c = nullptr;
        StepUntil([&] {
            auto v = Visible();
            c = v.empty() ? nullptr : v.front();
            return c && c->isOrderPlaced;
        });
        return c;
    }
};

TEST_P(SeatExchange, ServesOpenEntries) {
    const SeatCase& c = GetParam();
    SetLevel(1, 1, {Visit(c.dishes)});
    Build({.waiter = true});
    Play();
    game::CustmersScript* custmer = WaitingCustomer();
    ASSERT_NE(custmer, nullptr);
    // This fixture has no Hold, so each id and its free flag are set by hand and must be kept in
    // agreement here as well.
    waiter->rightHandItemId = c.before.right;
    waiter->isRightHandFree = c.before.right.empty();
    waiter->leftHandItemId = c.before.left;
    waiter->isLeftHandFree = c.before.left.empty();
    // The route points are indexed by seat number, so the customer's seat leads to the point the
    // waiter has to visit.
    waiter->AddPointToList(routePoints[custmer->currentSeatNo]);
    // An empty queue means that the visit has been dealt with. StepUntil returns -1 when five
    // seconds pass without that, which fails the check.
    ASSERT_GE(StepUntil([&] { return waiter->queuedPoints() == 0; }, 5), 0);
    EXPECT_EQ((Hands{waiter->rightHandItemId, waiter->leftHandItemId}), c.after);
    EXPECT_EQ(waiter->isRightHandFree, c.after.right.empty());
    EXPECT_EQ(waiter->isLeftHandFree, c.after.left.empty());
    // Each item closes one entry at most. With coffee in both hands and a single coffee ordered,
    // the right hand serves it, the left keeps its own, and friescooked stays open.
    EXPECT_EQ(custmer->orders, c.ordersAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeatExchange, ::testing::ValuesIn(kSeatCases), kitchen_test::NamedCase());

TEST_F(CustmerScene, WaiterServesTheSeatThatWasTappedWhenTwoCustomersWantTheDish) {
    SetLevel(1, 1, {Visit({Order::coffee}), Visit({Order::coffee})});
    Build({.waiter = true});
    Play();
    ASSERT_GE(StepUntil([&] {
                  auto v = Visible();
                  // The size is tested first, so the two entries are looked at only when both
                  // exist.
                  return v.size() == 2 && v[0]->isOrderPlaced && v[1]->isOrderPlaced;
              }),
              0);
    game::CustmersScript* second = Visible()[1];
    game::CustmersScript* first = Visible()[0];
    waiter->rightHandItemId = "coffee";
    waiter->isRightHandFree = false;
    // The second customer's seat is tapped on purpose: a waiter that looked for the first customer
    // wanting coffee would serve the wrong one.
    waiter->AddPointToList(routePoints[second->currentSeatNo]);
    ASSERT_GE(StepUntil([&] { return waiter->queuedPoints() == 0; }, 5), 0);
    EXPECT_TRUE(waiter->isRightHandFree);
    EXPECT_TRUE(second->orders.empty());
    EXPECT_EQ(first->orders, std::vector<std::string>{"coffee"});
}

}  // namespace
}  // namespace svc_test

namespace kitchen_test {
namespace {

// The point is of the customer type, but nobody sits there. Visit itself checks that the entry has
// left the queue; the hands are compared here.
TEST_F(Exchange, SeatWithoutACustomerKeepsTheHandsAndLeavesTheQueue) {
    Build<engine::TapArea>(PointType::Custmer);
    Hold({"coffee", ""});
    Visit();
    EXPECT_EQ(Held(), (Hands{"coffee", ""}));
}

}  // namespace
}  // namespace kitchen_test

namespace kitchen_test {
namespace {

struct SoundCase {
    const char* name;
    PointType type;
    Hands before;
    // Adds the partner to the point's node. A function lets each case use a different component
    // type in one table.
    std::function<void(Node* point)> setUp;
    std::string sound;
};
KITCHEN_CASE_PRINTER(SoundCase)

const SoundCase kSoundCases[] = {
    {"producer pick-up",
     PointType::MainFoodItem,
     {},
     [](Node* n) {
         auto* p = n->AddComponent<game::MainFoodItem>();
         // No piece count is set for coffee, unlike the egg in the producer cases, because it does
         // not run out.
         p->ItemId = "coffee";  // endless supply
     },
     "pick"},
    {"station put-in",
     PointType::FoodProcesingStation,
     {"eggL1", ""},
     [](Node* n) {
         auto* s = n->AddComponent<game::ItemsProcessingScript>();
         s->isunlocked = true;
         s->ProcessingTime = 5;
         s->OpprationOnId = {"eggL1"};
     },
     "process"},
    {"empty space put-down",
     PointType::EmptySpace,
     {"eggL1", ""},
     [](Node* n) { n->AddComponent<game::EmptySpaceScript>(); },
     "process"},
    {"empty space pick-up",
     PointType::EmptySpace,
     {},
     [](Node* n) { n->AddComponent<game::EmptySpaceScript>()->currentItemId = "fries"; },
     "pick"},
    {"dustbin", PointType::Dustbin, {"eggL1", ""}, [](Node*) {}, "bin"},
};

class ExchangeSound : public Exchange, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ExchangeSound, PlaysTheExchangeClip) {
    const SoundCase& c = GetParam();
    Load([&](Node* root) {
        waiter_ = MakeWaiter(root, {0, 200});
        // Each clip has its own name, so the name found on the player tells which sound was
        // chosen. No case expects "deliver": putting an item into a station or on an empty space
        // plays "process".
        waiter_->myAudio.audioSource = waiter_->node()->AddComponent<engine::AudioSource>();
        waiter_->myAudio.itemPickSound = testutil::Clip("pick", 0.5f);
        waiter_->myAudio.itemDeleverSound = testutil::Clip("deliver", 0.5f);
        waiter_->myAudio.itemDeleverForProccesingSound = testutil::Clip("process", 0.5f);
        waiter_->myAudio.itemThrowInDustbinSound = testutil::Clip("bin", 0.5f);
        point_ = MakePoint(root, "point", c.type, {{{0, 200}, 0, 3}});
        c.setUp(point_->node());
    });
    // The partner gets a step to set itself up before the hands are filled, as in the station
    // cases.
    Step();
    Hold(c.before);
    Visit();
    // Has to stop the test when no clip was set, because the next line reads the clip's name.
    ASSERT_NE(waiter_->myAudio.audioSource->clip, nullptr);
    EXPECT_EQ(waiter_->myAudio.audioSource->clip->name, c.sound);
    EXPECT_TRUE(waiter_->myAudio.audioSource->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangeSound, ::testing::ValuesIn(kSoundCases), NamedCase());

TEST_F(Exchange, TapPlaysTheClickSoundOnItsOwnPlayer) {
    Build<engine::TapArea>(PointType::Dustbin);
    auto* click = waiter_->myAudio.audioSourceForItemClick =
        waiter_->node()->AddComponent<engine::AudioSource>();
    click->clip = testutil::Clip("click", 0.5f);
    waiter_->AddPointToList(point_);
    // No step runs between the tap and this check, so the sound must start within AddPointToList
    // and not when the waiter serves the point.
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(Exchange, WalkingStandsStillWhileTheGameClockIsStopped) {
    Load([&](Node* root) {
        waiter_ = MakeWaiter(root, {0, 200});
        // The point lies 300 units away so that the waiter is still walking after ten steps; a
        // shorter way could be finished before the clock stops, and the last check would see no
        // movement.
        point_ = MakePoint(root, "point", PointType::Dustbin, {{{300, 200}, 0, 3}});
    });
    waiter_->AddPointToList(point_);
    Step(10);
    const Vec3 at = waiter_->node()->position();
    engine::Time::timeScale = 0;
    Step(50);
    // The position must be exactly the same, not just close: with a time scale of 0 not even a
    // small part of the way may be covered.
    EXPECT_EQ(waiter_->node()->position(), at);
    // The scale is static and outlives the scene, so it goes back to 1 here. The steps that follow
    // show that the walk goes on from where it stopped, without a new tap.
    engine::Time::timeScale = 1;
    Step(10);
    EXPECT_GT(waiter_->node()->position().x, at.x);
}

}  // namespace
}  // namespace kitchen_test
