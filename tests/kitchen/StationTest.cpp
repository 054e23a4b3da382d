// Processing stations: phases, burning, moving products to storage, the chef; storage spots.
#include "data/GameDataManager.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/KitchenFixture.h"
#include "kitchen/SetShafeAnimation.h"
#include "kitchen/StorageLocationsScript.h"

namespace kitchen_test {
namespace {

// Builds one burner in a loaded scene, feeds it an egg and steps simulated time to check what the
// station holds and shows at chosen moments. Build makes the station and its storage spots and
// runs a first frame; PutEgg then starts the work, and StepFor carries it through cooking, burning
// or the move to a spot. Boosters and the tutorial flag live in the shared GameManager, so whether
// a test sets them before or after PutEgg decides which phase sees them. Most time checks sit just
// before or just after an expected change.
class Station : public SceneTest {
protected:
    // A burner for eggL1 (product eggL1cooked) with `spots` storage spots that deal with that product.
    void Build(int processing = 10, int burn = 15, int spots = 0,
               const std::function<void(Node* root)>& more = {}) {
        Load([&](Node* root) {
            Node* n = At(root, "burner0", {0, 300});
            s_ = n->AddComponent<game::ItemsProcessingScript>();
            s_->name = "stove";
            s_->isunlocked = true;
            s_->isBurnAble = true;
            s_->ProcessingTime = processing;
            s_->burnTime = burn;
            // The order matters: CheckIntrection reports a position in this list, so eggL1 is 1,
            // and receiving index 1 gives "eggL1" + "cooked" = "eggL1cooked".
            s_->OpprationOnId = {"eggL0", "eggL1"};
            s_->AddId = "cooked";
            // Keys must equal the ids the station builds by appending to the raw id: eggL1, then
            // eggL1cooked, then eggL1cookedBurned.
            s_->foodItems = {{"eggL1", Picture("rawEgg")},
                             {"eggL1cooked", Picture("friedEgg")},
                             {"eggL1cookedBurned", Picture("burntEgg")}};
            Node* frame = n->CreateChild("barFrame");
            frame->AddComponent<engine::Image>();
            // Hidden at first, so a visible frame later proves that the station switched it on.
            frame->SetActive(false);
            s_->timerFillBar = frame->CreateChild("bar")->AddComponent<engine::Image>();
            s_->cookingTimerBg = Picture("cookBg");
            s_->cookingTimerFillBar = Picture("cookFill");
            s_->BurningTimerBg = Picture("burnBg");
            s_->BurningTimerFillBar = Picture("burnFill");
            s_->itemImage = n->CreateChild("item")->AddComponent<engine::Image>();
            s_->itemImage2 = n->CreateChild("overlay")->AddComponent<engine::Image>();
            s_->WhiteSmoke = n->CreateChild("whiteSmoke");
            s_->DarkSmoke = n->CreateChild("darkSmoke");
            s_->WhiteSmoke->SetActive(false);
            s_->DarkSmoke->SetActive(false);
            for (int i = 0; i < spots; ++i) {
                auto* spot = At(root, "storage" + std::to_string(i), {100.0f + 100 * i, 300})
                                 ->AddComponent<game::StorageLocationsScript>();
                spot->isunlocked = true;
                spot->DealWithIds = {"eggL1cooked"};
                spot->foodItems = {{"eggL1cooked", Picture("friedEgg")}};
                spot->itemImage = spot->node()->CreateChild("item")->AddComponent<engine::Image>();
                // The station tries its spots in list order, which is what lets a test say which
                // of them should get the product.
                s_->storagePlaces.push_back(spot);
            }
            // Runs inside the load callback, with s_ and its spots already set up but before the
            // first frame, so a test can add objects that must exist when the scene starts.
            if (more) more(root);
        });
        Step();
    }
    // Asks for the index first and hands that same index to OnItemRecive. A failed ASSERT returns
    // from this helper and not from the calling test, which then goes on without an egg.
    void PutEgg() {
        int index = -1;
        ASSERT_TRUE(s_->CheckIntrection("eggL1", index));
        ASSERT_EQ(index, 1);
        s_->OnItemRecive(index);
    }
    game::StorageLocationsScript* Spot(int i) const { return s_->storagePlaces[i]; }
    // Relies on Build nesting the bar inside its frame, so it needs a station made by Build; a
    // bare one has no timerFillBar to start from.
    engine::Node* Frame() const { return s_->timerFillBar->node()->parent(); }
    game::ItemsProcessingScript* s_ = nullptr;
};

TEST_F(Station, AcceptsOnlyItsIdsAndReportsTheFirstIndex) {
    Build();
    // Starts at a value neither call reports, so the -1 below shows that a refusal overwrites the
    // index instead of leaving the old one.
    int index = 7;
    EXPECT_FALSE(s_->CheckIntrection("fries", index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(s_->CheckIntrection("eggL0", index));
    EXPECT_EQ(index, 0);
}

// Times add up from PutEgg: 5 s is halfway through cooking, 10.1 s is just past its end, 24.9 s is
// just before the burn ends at 10 + 15 = 25 s, and 25.1 s is just after. The final 40 s show that
// one burnt item is not counted again.
TEST_F(Station, ProcessesThenBurnsExactlyBurnTimeLaterAndCountsOnce) {
    game::GameDataManager* store = nullptr;
    Build(10, 15, 0,
          [&](Node* root) { store = root->CreateChild("data")->AddComponent<game::GameDataManager>(); });
    store->LoadJson();
    // A baseline, so the test does not depend on the save starting at zero. The lambda loads again
    // before subtracting, so it sees what reached the save and not a number left in memory.
    const int burnedBefore = store->data.playerData.stats.burnItems;
    auto burned = [&] {
        store->LoadJson();
        return store->data.playerData.stats.burnItems - burnedBefore;
    };
    PutEgg();
    EXPECT_TRUE(s_->isHasItem);
    EXPECT_FALSE(s_->isfree);
    EXPECT_EQ(s_->CurrntItemID, "eggL1cooked");
    EXPECT_EQ(s_->itemImage->sprite.name, "rawEgg");
    // The overlay holds the next state above the current one: friedEgg over rawEgg while cooking,
    // later burntEgg over friedEgg.
    EXPECT_EQ(s_->itemImage2->sprite.name, "friedEgg");
    EXPECT_TRUE(s_->WhiteSmoke->activeSelf());
    EXPECT_TRUE(Frame()->activeSelf());
    EXPECT_EQ(s_->timerFillBar->sprite.name, "cookFill");
    EXPECT_EQ(Frame()->GetComponent<engine::Image>()->sprite.name, "cookBg");

    StepFor(5.0f);
    EXPECT_NEAR(s_->timerFillBar->fillAmount, 0.5f, 0.01f);
    EXPECT_NEAR(s_->itemImage2->color.a, 0.5f, 0.01f) << "the product fades in as the bar runs down";
    EXPECT_FALSE(s_->isItemReadyToNextProcess);

    StepFor(5.1f);  // done, nowhere to go: burning
    EXPECT_TRUE(s_->isItemReadyToNextProcess);
    EXPECT_EQ(s_->itemImage->sprite.name, "friedEgg");
    EXPECT_FALSE(s_->WhiteSmoke->activeSelf());
    EXPECT_TRUE(s_->DarkSmoke->activeSelf());
    EXPECT_EQ(s_->timerFillBar->sprite.name, "burnFill");
    EXPECT_EQ(s_->itemImage2->sprite.name, "burntEgg");

    StepFor(14.8f);
    EXPECT_EQ(s_->CurrntItemID, "eggL1cooked");
    EXPECT_FALSE(level_->isItemBurn);
    EXPECT_EQ(burned(), 0);
    StepFor(0.2f);
    EXPECT_EQ(s_->CurrntItemID, "eggL1cookedBurned");
    EXPECT_EQ(s_->itemImage->sprite.name, "burntEgg");
    EXPECT_TRUE(level_->isItemBurn);
    EXPECT_EQ(level_->burnedItemsCount, 1);
    EXPECT_TRUE(s_->isItemReadyToNextProcess) << "the burnt item waits to be taken";
    EXPECT_EQ(burned(), 1);

    StepFor(40.0f);
    EXPECT_EQ(level_->burnedItemsCount, 1);
    EXPECT_EQ(burned(), 1);
    EXPECT_EQ(s_->CurrntItemID, "eggL1cookedBurned");
}

// Cooking ends at 1 s and the burn at 1 + 5 = 6 s, so the sampled window from 1.3 s to 4.3 s lies
// wholly inside the burn. The hops starting at 2, 3 and 4 s are the three rises.
TEST_F(Station, BurningItemsHopOnceASecond) {
    Build(1, 5);
    PutEgg();
    StepFor(1.3f);  // done at 1 s; the first hop is over
    const float rest = 0;
    float highest = rest;
    int rises = 0;
    bool up = false;
    for (int f = 0; f < 150; ++f) {  // three seconds of burning
        Step();
        const float y = s_->itemImage->node()->localPosition.y;
        highest = std::max(highest, y);
        // Counts upward crossings of half the hop height of 20. Remembering the previous frame in
        // `up` makes a hop that stays high for several frames count once.
        if (!up && y > rest + 10) ++rises;
        up = y > rest + 10;
    }
    EXPECT_NEAR(highest, rest + 20, 0.5f);
    EXPECT_EQ(rises, 3);
}

// Both spots are free and accept the product, so list order alone decides. The station must also
// clear its id, picture and timer frame, or it would look busy while being free.
TEST_F(Station, DoneProductMovesToTheFirstFreeSpotThatDealsWithIt) {
    Build(2, 15, 2);
    PutEgg();
    StepFor(2.1f);
    EXPECT_EQ(Spot(0)->currentItemID, "eggL1cooked");
    EXPECT_FALSE(Spot(0)->isfree);
    EXPECT_EQ(Spot(0)->itemImage->sprite.name, "friedEgg");
    EXPECT_TRUE(Spot(1)->isfree);
    EXPECT_FALSE(s_->isHasItem);
    EXPECT_TRUE(s_->isfree);
    EXPECT_EQ(s_->CurrntItemID, "");
    EXPECT_EQ(s_->itemImage->color.a, 0.0f);
    EXPECT_FALSE(Frame()->activeSelf());
}

// `spoil` makes the first spot unusable for a single reason, after Build and before the egg goes
// in. The second spot stays usable, so the product should land there.
struct SkipCase {
    const char* name;
    std::function<void(game::StorageLocationsScript*)> spoil;
};
KITCHEN_CASE_PRINTER(SkipCase)

class StationStorageSkip : public Station, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(StationStorageSkip, SpotIsPassedOver) {
    Build(2, 15, 2);
    GetParam().spoil(Spot(0));
    PutEgg();
    StepFor(2.1f);
    EXPECT_EQ(Spot(1)->currentItemID, "eggL1cooked");
    EXPECT_FALSE(s_->isHasItem);
}

// In "taken" the spot stores coffee although its DealWithIds does not list it: OnItemRecive does
// not check the list, so the matching is up to the station.
INSTANTIATE_TEST_SUITE_P(Cases, StationStorageSkip,
                         ::testing::Values(SkipCase{"locked", [](auto* s) { s->isunlocked = false; }},
                                           SkipCase{"taken", [](auto* s) { s->OnItemRecive("coffee"); }},
                                           SkipCase{"otherIds", [](auto* s) { s->DealWithIds = {"fries"}; }}),
                         NamedCase());

// Cooked at 1 s and burnt at 1 + 2 = 3 s, checked at 3.2 s. The spot is free all along, so the id
// mismatch is what keeps the product on the burner.
TEST_F(Station, ProductNoSpotDealsWithStaysAndBurns) {
    Build(1, 2, 1);
    Spot(0)->DealWithIds = {"fries"};
    PutEgg();
    StepFor(3.2f);
    EXPECT_TRUE(Spot(0)->isfree);
    EXPECT_EQ(s_->CurrntItemID, "eggL1cookedBurned");
}

// The burn would run from 10 s to 25 s. The spot is freed at 13.1 s, and 0.52 s covers one
// half-second retry plus a frame. The 20 s after that run past 25 s, so a burn timer left running
// would show up.
TEST_F(Station, SpotFreeingDuringTheBurnTakesTheProductWithinHalfASecondAndNothingBurns) {
    Build(10, 15, 1);
    Spot(0)->OnItemRecive("eggL1cooked");
    PutEgg();
    StepFor(10.1f);
    ASSERT_TRUE(s_->DarkSmoke->activeSelf());
    StepFor(3.0f);
    Spot(0)->OnItemDeliver();  // the waiter took the stored one
    StepFor(0.52f);
    EXPECT_FALSE(Spot(0)->isfree);
    EXPECT_FALSE(s_->isHasItem);
    EXPECT_FALSE(s_->DarkSmoke->activeSelf());
    StepFor(20.0f);
    EXPECT_FALSE(level_->isItemBurn);
    EXPECT_EQ(Spot(0)->currentItemID, "eggL1cooked");
}

// The burn runs from 1 s and would end at 4 s. The product is taken at 2 s, and stepping on to 7 s
// shows that no burn lands on the empty station.
TEST_F(Station, TakingTheProductCancelsTheBurn) {
    Build(1, 3);
    PutEgg();
    StepFor(2.0f);
    s_->OnItemDeliver();
    StepFor(5.0f);
    EXPECT_FALSE(level_->isItemBurn);
    EXPECT_TRUE(s_->isfree);
    EXPECT_FALSE(s_->DarkSmoke->activeSelf());
    EXPECT_FALSE(Frame()->activeSelf());
}

// The booster is on before cooking ends at 1 s, so no burn starts, and by 10 s the usual end at 3
// s is long past. Looking for a spot does not depend on burning, so freeing the spot still moves
// the product.
TEST_F(Station, NoBurnBoosterAtDoneTimeKeepsTheProductAndStillRetriesStorage) {
    Build(1, 2, 1);
    Spot(0)->OnItemRecive("eggL1cooked");
    game::GameManager::Instance()->isNoBurnBoostActive = true;
    PutEgg();
    StepFor(10.0f);
    EXPECT_EQ(s_->CurrntItemID, "eggL1cooked");
    EXPECT_FALSE(s_->DarkSmoke->activeSelf());
    Spot(0)->OnItemDeliver();
    StepFor(0.52f);
    EXPECT_EQ(Spot(0)->currentItemID, "eggL1cooked");
    EXPECT_FALSE(s_->isHasItem);
}

// Here the burn starts at 1 s and the booster comes on at 1.5 s, yet the egg is burnt after 3 s.
// What counts is the flag at the moment the product is done.
TEST_F(Station, NoBurnBoosterSwitchedOnDuringABurnDoesNotStopIt) {
    Build(1, 2);
    PutEgg();
    StepFor(1.5f);
    game::GameManager::Instance()->isNoBurnBoostActive = true;
    StepFor(2.0f);
    EXPECT_EQ(s_->CurrntItemID, "eggL1cookedBurned");
}

// Index 0 is eggL0, so a wrongly accepted second item would show as a different index and as
// eggL0cooked.
TEST_F(Station, ReceivingWhileHoldingDoesNothing) {
    Build(5);
    PutEgg();
    const int received = s_->currentProcessingItem;
    s_->OnItemRecive(0);
    EXPECT_EQ(s_->currentProcessingItem, received);
    EXPECT_EQ(s_->CurrntItemID, "eggL1cooked");
}

// `seconds` is the cooking time expected from `processing`. Instant cook makes it 1; the tutorial
// on level 1 divides by three in whole numbers, so 6 gives 2 and 2 gives 0; level 3 keeps the 6.
struct StationTimingCase {
    const char* name;
    int processing;
    bool instantCook;
    bool tutorial;
    int level;
    float seconds;
};
KITCHEN_CASE_PRINTER(StationTimingCase)

const StationTimingCase kStationTimingCases[] = {
    {"plain", 6, false, false, 5, 6},
    {"instant cook", 6, true, false, 5, 1},
    {"tutorial level 1 takes a third", 6, false, true, 1, 2},
    {"tutorial level 1 with two seconds is done at once", 2, false, true, 1, 0},
    {"tutorial level 3 takes the full time", 6, false, true, 3, 6},
};

class StationTiming : public Station, public ::testing::WithParamInterface<StationTimingCase> {};

TEST_P(StationTiming, IsDoneOnTime) {
    const StationTimingCase& c = GetParam();
    game::GameManager& run = *game::GameManager::Instance();
    // Set before Build so the flags hold through the first frame and the start of cooking, since a
    // phase already running ignores a later change.
    run.isInstantCookBoostActive = c.instantCook;
    run.isInTutorial = c.tutorial;
    run.CurrentLevel = c.level;
    Build(c.processing, 15);
    PutEgg();
    float t = 0;
    // The 30 s limit makes a station that does not finish fail the check below instead of looping
    // forever. Time is counted in whole frames, hence a tolerance of 2.5 frames.
    while (!s_->isItemReadyToNextProcess && t < 30) {
        Step();
        t += kFrame;
    }
    EXPECT_NEAR(t, c.seconds, 2.5f * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, StationTiming, ::testing::ValuesIn(kStationTimingCases), NamedCase());

// On level 1 the 3 s become 1 s, and a burn would end at 2 s, so 10 s leaves ample time for either
// event. The spot is free and accepts the product, so the tutorial flag is what holds it back.
TEST_F(Station, InTheTutorialNothingBurnsAndNothingMovesToStorage) {
    game::GameManager::Instance()->isInTutorial = true;
    game::GameManager::Instance()->CurrentLevel = 1;
    Build(3, 1, 1);
    PutEgg();
    StepFor(10.0f);
    EXPECT_TRUE(Spot(0)->isfree);
    EXPECT_EQ(s_->CurrntItemID, "eggL1cooked");
    EXPECT_TRUE(s_->isItemReadyToNextProcess);
    EXPECT_FALSE(level_->isItemBurn);
}

// SetCookingTime lowers ProcessingTime to 1 at once, but the running phase keeps the 6 s it began
// with: not ready at 3 s, ready at 6.1 s.
TEST_F(Station, InstantCookDoesNotShortenAPhaseAlreadyRunning) {
    Build(6);
    PutEgg();
    game::GameManager::Instance()->isInstantCookBoostActive = true;
    s_->SetCookingTime();
    EXPECT_EQ(s_->ProcessingTime, 1);
    StepFor(3.0f);
    EXPECT_FALSE(s_->isItemReadyToNextProcess);
    StepFor(3.1f);
    EXPECT_TRUE(s_->isItemReadyToNextProcess);
}

// A processing time of 0 turns the station into a dispenser: it reports a ready item though
// nothing was put in, and OnItemDeliver leaves that state alone.
TEST_F(Station, DispenserIsAlwaysReadyAndGivingDoesNotEmptyIt) {
    Build(0);
    s_->CurrntItemID = "coffee";
    EXPECT_TRUE(s_->isHasItem);
    EXPECT_TRUE(s_->isItemReadyToNextProcess);
    s_->OnItemDeliver();
    EXPECT_TRUE(s_->isHasItem);
    EXPECT_EQ(s_->CurrntItemID, "coffee");
}

// Loads its own scene because Build unlocks the station; here isunlocked keeps its default.
TEST_F(Station, LockedStationIsNotMadeFree) {
    Load([&](Node* root) {
        s_ = At(root, "burner1", {})->AddComponent<game::ItemsProcessingScript>();
        s_->ProcessingTime = 5;
    });
    Step();
    EXPECT_FALSE(s_->isfree);
}

TEST_F(Station, AdderRestartWithoutAnIdMatchesNoSpot) {
    Build(1, 15, 1);
    // The spot is made to list the very id the station ends up with, so a plain comparison of ids
    // would move the item. Burning is switched off so the item just waits.
    Spot(0)->DealWithIds.push_back("");
    s_->isBurnAble = false;
    s_->OnItemRecive(-1);
    EXPECT_EQ(s_->CurrntItemID, "");
    StepFor(1.1f);
    EXPECT_TRUE(s_->isItemReadyToNextProcess);
    EXPECT_TRUE(s_->isHasItem);
}

// ---------------------------------------------------------------- chef

TEST_F(Station, ChefFriesWithTheBusyBurnerAndAlternatesWhenBothAre) {
    // From PutEgg the first burner cooks until 4 s and the second from 0.5 s to 8.5 s. Checks at
    // 1.52 s and 3.52 s see both busy and different clips, those at 4.52 s and 6.52 s the second
    // alone, and 10.52 s neither. The first product is still burning then, until 19 s, so burning
    // does not keep the chef at work.
    game::ItemsProcessingScript* second = nullptr;
    game::SetShafeAnimation* chef = nullptr;
    Build(4, 15, 0, [&](Node* root) {
        chef = root->AddComponent<game::SetShafeAnimation>();
        chef->sG = At(root, "chef", {0, 400})->AddComponent<engine::Skeleton>();
        second = At(root, "burner1", {100, 300})->AddComponent<game::ItemsProcessingScript>();
        second->isunlocked = true;
        second->ProcessingTime = 8;
        second->OpprationOnId = {"eggL1"};
        // The position picks the clip: the first burner goes with fry_fry_fry, the second with
        // fry_fry_fry2.
        chef->stove = {s_, second};
    });
    PutEgg();
    EXPECT_EQ(chef->sG->currentClip(), "fry_fry_fry");
    StepFor(0.5f);
    second->OnItemRecive(0);
    EXPECT_EQ(chef->anim, "fry_fry_fry");
    EXPECT_EQ(chef->sG->currentClip(), "fry_fry_fry") << "the playing clip does not change yet";
    StepFor(1.02f);
    EXPECT_EQ(chef->sG->currentClip(), "fry_fry_fry2");
    StepFor(2.0f);
    EXPECT_EQ(chef->sG->currentClip(), "fry_fry_fry");
    StepFor(1.0f);  // the first burner is done at 4 s
    EXPECT_EQ(chef->sG->currentClip(), "fry_fry_fry2");
    StepFor(2.0f);
    EXPECT_EQ(chef->sG->currentClip(), "fry_fry_fry2") << "no alternation with one busy";
    StepFor(4.0f);
    EXPECT_EQ(chef->sG->currentClip(), "idel");
}

// ---------------------------------------------------------------- storage spot

TEST_F(Station, StorageItemWithoutAPictureIsStoredAndTakenAndTheImageStaysAsItWas) {
    Build(1, 15, 1);
    auto* spot = Spot(0);
    // A picture and a half-clear alpha set beforehand would reveal any write to the image.
    // Receiving an id missing from foodItems changes neither, while delivering sets the alpha to
    // 0.
    spot->itemImage->sprite = Picture("earlier");
    spot->itemImage->color.a = 0.5f;
    spot->OnItemRecive("mystery");
    EXPECT_EQ(spot->currentItemID, "mystery");
    EXPECT_FALSE(spot->IsFree());
    EXPECT_EQ(spot->itemImage->sprite.name, "earlier");
    EXPECT_EQ(spot->itemImage->color.a, 0.5f);
    spot->OnItemDeliver();
    EXPECT_TRUE(spot->IsFree());
    EXPECT_EQ(spot->itemImage->color.a, 0.0f);
}

}  // namespace
}  // namespace kitchen_test
