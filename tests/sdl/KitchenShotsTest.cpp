// The kitchen's mechanics as a player sees them in the window: raw and cooked food side by side on the
// burners of every restaurant, the storage hint, a station saying why it took nothing.
#include <algorithm>
#include <vector>

#include "GameShots.h"
#include "art/ItemArt.h"
#include "content/KitchenPlan.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "kitchen/ItemsProcessingScript.h"
#include "support/GameDataKit.h"

namespace {

class KitchenShotsTest : public GameShotsTest {
protected:
    // Level `level` of restaurant `r` under way, past its upgrade hint.
    void Play(int r, int level) {
        ASSERT_NO_FATAL_FAILURE(StartLevel(r, level));
        const std::string canvas = "Restourent" + std::to_string(r) + "/Canvas/";
        if (engine::Node* skip = engine::FindNodeByPath(canvas + "StoreSkipBtn");
            skip && skip->activeInHierarchy()) {
            engine::Input::Tap(skip);
            Settle(0.8f);
        }
        engine::Input::Tap(At(canvas + "instructionPanel/content/PlayBtn"));
        Settle(0.8f);
    }
    static void SetAppliance(game::GameData& d, int r, const std::string& name, int level) {
        for (auto& a : d.restorent[static_cast<std::size_t>(r - 1)].shop.appliances)
            if (a.itemName == name) a.CurrentLevel = level;
    }
};

// Both burners of each stove and frier: the one on the right done, the one on the left still cooking
// what its tray gave, the waiter in front of them.
TEST_F(KitchenShotsTest, RawAndCookedSideBySideOnTheBurnersOfEveryRestaurant) {
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        testutil::ChangeSave([r](game::GameData& d) {
            SetAppliance(d, r, "stove", 2);
            SetAppliance(d, r, "frier", 2);
            SetAppliance(d, r, "storage", 0);  // the cooked food stays on its burner
        });
        testutil::FinishTutorial(r, 60);
        ASSERT_NO_FATAL_FAILURE(Play(r, 60));
        const std::string kitchen = "Restourent" + std::to_string(r) + "/Canvas/floor/kitchen/";
        struct Pair {
            engine::Node* tray;
            game::ItemsProcessingScript *done, *cooking;
        };
        std::vector<Pair> pairs;
        for (const game::StationPlan& plan : game::FindKitchenPlan(r)->stations) {
            if (plan.count < 2) continue;
            const auto raw = game::ItemArt::Parse(plan.OpprationOnId.front());
            ASSERT_TRUE(raw);
            pairs.push_back(
                {At(kitchen + raw->layers.front().word),
                 At(kitchen + plan.name + "/burner1")->GetComponent<game::ItemsProcessingScript>(),
                 At(kitchen + plan.name + "/burner0")->GetComponent<game::ItemsProcessingScript>()});
        }
        // One round of taps cooks on every right-hand burner, the next starts every left-hand one.
        for (const Pair& p : pairs) {
            engine::Input::Tap(p.tray);
            engine::Input::Tap(p.done->node());
        }
        ASSERT_TRUE(RunUntil(
            [&] {
                return std::all_of(pairs.begin(), pairs.end(), [](const Pair& p) {
                    return p.done->isHasItem && p.done->isItemReadyToNextProcess;
                });
            },
            40));
        for (const Pair& p : pairs) {
            engine::Input::Tap(p.tray);
            engine::Input::Tap(p.cooking->node());
        }
        ASSERT_TRUE(RunUntil(
            [&] {
                return std::all_of(pairs.begin(), pairs.end(),
                                   [](const Pair& p) { return p.cooking->isHasItem; });
            },
            20));
        Settle(1);
        Shot("cooked-restaurant" + std::to_string(r));
    }
}

TEST_F(KitchenShotsTest, TheStorageHintTheFirstTimeTheShelfTakesAnItem) {
    testutil::ChangeSave([](game::GameData& d) { SetAppliance(d, 1, "storage", 1); });
    testutil::FinishTutorial(1, 1);
    ASSERT_NO_FATAL_FAILURE(Play(1, 1));
    const std::string floor = "Restourent1/Canvas/floor/";
    engine::Input::Tap(At(floor + "kitchen/egg"));
    engine::Input::Tap(At(floor + "kitchen/stove/burner0"));
    engine::Node* hint = At(floor + "storageHint");
    ASSERT_TRUE(RunUntil([&] { return hint->activeInHierarchy(); }, 30));
    Settle(0.5f);
    Shot("storage-hint");
}

TEST_F(KitchenShotsTest, AStationSaysWhatItTakes) {
    testutil::FinishTutorial(1, 1);
    ASSERT_NO_FATAL_FAILURE(Play(1, 1));
    const std::string floor = "Restourent1/Canvas/floor/";
    engine::Input::Tap(At(floor + "kitchen/stove/burner0"));  // empty-handed
    engine::Node* mark = At(floor + "refusalMark");
    ASSERT_TRUE(RunUntil([&] { return mark->activeInHierarchy(); }, 10));
    Settle(0.3f);
    Shot("station-refusal");
}

}  // namespace
