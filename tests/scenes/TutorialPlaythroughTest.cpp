// Every new-item level's tutorial, on a first play, played by a player who only follows the hand: at
// once, at a reacting pace and at a slow one, and once with a wrong tap on the way. Each must finish,
// be saved as done and leave a level that can be paused.
#include <gtest/gtest.h>

#include <string>

#include "app/SimScript.h"
#include "content/KitchenPlan.h"
#include "data/GameManager.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/ui/Button.h"
#include "level/TutorialScript.h"
#include "map/MapLevel.h"
#include "scenes/SceneFixture.h"
#include "service/CustmersScript.h"

namespace scenes_test {
namespace {

struct PaceCase {
    const char* name;
    int restaurant;
    double pace;
    bool wrongTap;
};

class TutorialPlaythrough : public SceneTest, public ::testing::WithParamInterface<PaceCase> {
protected:
    // The text box on show covers neither what the hand points at nor the customer and its order.
    void CheckBoxStandsClear(const std::string& canvas, engine::Node* target) {
        auto* tutorial = game::TutorialScript::Instance();
        ASSERT_NE(tutorial, nullptr);
        engine::Node* boxes = At(canvas + "tutorialTexts");
        ASSERT_NE(boxes, nullptr);
        const game::CustmersScript* custmer = tutorial->GuidedCustmer();
        for (int i = 0; i < boxes->childCount(); ++i) {
            engine::Node* box = boxes->GetChild(i);
            if (!box->activeInHierarchy()) continue;
            const game::ScreenArea area = game::AreaOf(box);
            EXPECT_FALSE(game::Overlap(area, game::AreaOf(target)))
                << box->name() << " covers " << target->name();
            if (custmer)
                EXPECT_FALSE(game::Overlap(area, game::AreaOf(custmer->node())))
                    << box->name() << " covers the customer, the hand on " << target->name();
        }
    }
};

TEST_P(TutorialPlaythrough, FinishesEveryNewItemLevelByFollowingTheHand) {
    const PaceCase& c = GetParam();
    const game::KitchenPlan& plan = *game::FindKitchenPlan(c.restaurant);
    const std::string canvas = "Restourent" + std::to_string(c.restaurant) + "/Canvas/";
    int played = 0;
    for (int l = 1; l <= game::MapLevel::kLevelsPerRestaurant; ++l) {
        if (!game::IsNewItemLevel(plan, l) ||
            !Saved().restorent[c.restaurant - 1].eprisode[l - 1].isNewItemUnlocked)
            continue;
        SCOPED_TRACE("level " + std::to_string(c.restaurant) + "-" + std::to_string(l));
        ++played;
        Play(c.restaurant, l);
        StartPlay();
        ASSERT_TRUE(game::GameManager::Instance()->isInTutorial);
        int moves = 0;
        // The wrong tap goes to the dustbin while the hand shows its second target: locked, it must
        // neither throw the item away nor move the guidance on.
        auto wrong = [&](engine::Node* target) {
            CheckBoxStandsClear(canvas, target);
            if (!c.wrongTap || ++moves != 2) return;
            engine::Node* dustbin = engine::FindNodeByPath(canvas + "floor/kitchen/dustbin");
            if (dustbin && dustbin != target) engine::Input::Tap(dustbin);
        };
        ASSERT_TRUE(app::FollowHand(app::GameTutorialHand, 240, c.pace, wrong))
            << "the tutorial still runs; the hand is on "
            << (game::TutorialScript::Instance() && game::TutorialScript::Instance()->HandTarget()
                    ? game::TutorialScript::Instance()->HandTarget()->name()
                    : std::string("nothing"));
        EXPECT_TRUE(Saved().restorent[c.restaurant - 1].eprisode[l - 1].isTutorialCompleted);
        // The level plays on: the pause button pauses it.
        Step(1);
        engine::Node* pause = At(canvas + "HUD/pauseBtn");
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(engine::Input::Tap(pause), pause);
        Step(0.5f);
        EXPECT_TRUE(At(canvas + "pausePanel")->activeInHierarchy());
        engine::Input::Tap(At(canvas + "pausePanel/content/resumeBtn"));
        engine::SceneManager::LoadScene("MapScene");
        Step(0.1f);
    }
    EXPECT_GT(played, 0);
}

std::vector<PaceCase> Cases() {
    std::vector<PaceCase> out;
    static const char* const names[5][4] = {
        {"r1_at_once", "r1_react_0_7", "r1_slow_1_5", "r1_wrong_tap"},
        {"r2_at_once", "r2_react_0_7", "r2_slow_1_5", "r2_wrong_tap"},
        {"r3_at_once", "r3_react_0_7", "r3_slow_1_5", "r3_wrong_tap"},
        {"r4_at_once", "r4_react_0_7", "r4_slow_1_5", "r4_wrong_tap"},
        {"r5_at_once", "r5_react_0_7", "r5_slow_1_5", "r5_wrong_tap"},
    };
    for (int r = 1; r <= 5; ++r) {
        out.push_back({names[r - 1][0], r, 0, false});
        out.push_back({names[r - 1][1], r, 0.7, false});
        out.push_back({names[r - 1][2], r, 1.5, false});
        out.push_back({names[r - 1][3], r, 0.7, true});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Restaurants, TutorialPlaythrough, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenes_test
