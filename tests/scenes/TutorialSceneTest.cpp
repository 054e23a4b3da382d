// The new-item tutorial in the restaurant scenes: when it runs, that leaving halfway runs it again,
// and that every restaurant's script matches its level data and finds its objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "content/DefaultContent.h"
#include "content/KitchenPlan.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/DrawOrder.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "level/TutorialScript.h"
#include "scenes/RestaurantScene.h"
#include "scenes/SceneFixture.h"
#include "support/GameDataKit.h"

namespace scenes_test {
namespace {

bool TutorialRuns() { return game::GameManager::Instance()->isInTutorial; }

class TutorialSceneTest : public SceneTest {
protected:
    void SetLevel(int r, int l, bool isNew, bool completed) {
        game::GameDataManager::Instance()->Change([&](game::GameData& data) {
            auto& level = data.restorent[r - 1].eprisode[l - 1];
            level.isNewItemUnlocked = isNew;
            level.isTutorialCompleted = completed;
        });
    }
};

struct RunsCase {
    const char* name;
    bool isNew, completed, runs;
};

class TutorialStart : public TutorialSceneTest, public ::testing::WithParamInterface<RunsCase> {};

TEST_P(TutorialStart, RunsOnlyOnANewItemLevelNotYetCompleted) {
    const RunsCase& c = GetParam();
    SetLevel(1, 1, c.isNew, c.completed);
    Play(1, 1);
    Step(0.1f);
    EXPECT_EQ(TutorialRuns(), c.runs);
    EXPECT_EQ(game::TutorialScript::Instance() != nullptr, c.runs);
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialStart,
                         ::testing::Values(RunsCase{"new", true, false, true},
                                           RunsCase{"nothing_new", false, false, false},
                                           RunsCase{"completed", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save damaged on disk is restored from this run's last copy by whoever reads it first: when that
// is the tutorial's own start, the tutorial the copy still owes the player runs all the same.
TEST_F(TutorialSceneTest, RunsOnASaveJustRestoredFromItsLastCopy) {
    SetLevel(1, 1, true, false);
    Play(1, 1);
    auto* tutorial = game::TutorialScript::Instance();
    ASSERT_NE(tutorial, nullptr);
    game::GameManager::Instance()->isInTutorial = false;
    std::ofstream(dir / "GameData.json", std::ios::trunc) << "{ not a save";
    tutorial->Start();
    EXPECT_TRUE(TutorialRuns());
    EXPECT_TRUE(Saved().restorent[0].eprisode[0].isNewItemUnlocked);
}

TEST_F(TutorialSceneTest, LeavingHalfwayRunsItAgainNextTime) {
    Play(1, 1);
    StartPlay();
    Step(8);  // the first customer has shown its order: the hand points at the egg
    auto* tutorial = game::TutorialScript::Instance();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->HandTarget(), nullptr);
    EXPECT_EQ(tutorial->HandTarget()->name(), "egg");
    EXPECT_TRUE(At("Restourent1/Canvas/tutorialHand")->activeInHierarchy());
    // Only the egg takes a tap in the kitchen; the pause button stays on, the way out of the level.
    EXPECT_FALSE(Get<engine::Button>("Restourent1/Canvas/floor/kitchen/bread")->interactable);
    EXPECT_TRUE(Get<engine::Button>("Restourent1/Canvas/HUD/pauseBtn")->interactable);

    // Paused, the panel draws over the hand and its text box: RESUME is not hidden under them.
    Get<engine::Button>("Restourent1/Canvas/HUD/pauseBtn")->onClick.Invoke();
    Step(0.5f);
    const std::vector<engine::Node*> drawn = engine::DrawOrder::Collect();
    const auto place = [&](const std::string& path) {
        return std::find(drawn.begin(), drawn.end(), At("Restourent1/Canvas/" + path)) - drawn.begin();
    };
    const auto resume = place("pausePanel/content/resumeBtn");
    ASSERT_LT(resume, std::ssize(drawn));
    EXPECT_GT(resume, place("tutorialHand"));
    int shown = 0;
    for (const char* box :
         {"tutorialTextRightUp", "tutorialTextRightdown", "tutorialTextLeftUp", "tutorialTextLeftDown"}) {
        const std::string path = std::string("tutorialTexts/") + box;
        if (!At("Restourent1/Canvas/" + path)->activeInHierarchy()) continue;
        ++shown;
        EXPECT_GT(resume, place(path)) << box;
    }
    EXPECT_EQ(shown, 1);

    engine::SceneManager::LoadScene("MapScene");
    Step(0.1f);
    EXPECT_FALSE(Saved().restorent[0].eprisode[0].isTutorialCompleted);
    Play(1, 1);
    Step(0.1f);
    EXPECT_TRUE(TutorialRuns());
}

// Every tutorial customer of the shipped levels orders the dish its part guides, and every step
// names an object of that restaurant's kitchen.
TEST(TutorialScripts, FollowTheShippedLevelsInEveryRestaurant) {
    const game::GameData data = game::GenerateDefaultGameData();
    for (const game::KitchenPlan& plan : game::KitchenPlans()) {
        std::set<std::string> objects;
        for (const auto& p : plan.producers) objects.insert(p.name);
        for (const auto& s : plan.stations) objects.insert(s.name);
        const auto& levels = data.restorent.at(plan.restorentNo - 1).eprisode;
        for (int l = 1; l <= static_cast<int>(levels.size()); ++l) {
            SCOPED_TRACE("restaurant " + std::to_string(plan.restorentNo) + " level " + std::to_string(l));
            const game::Tutorial t = game::DeriveTutorial(plan, l);
            if (!levels[l - 1].isNewItemUnlocked) continue;
            const auto dishes = game::TutorialDishes(plan, l);
            ASSERT_FALSE(t.tutorialsteps.empty());
            ASSERT_EQ(t.tutorialsteps.size(), dishes.size());
            for (std::size_t k = 0; k < dishes.size(); ++k) {
                ASSERT_LT(k, levels[l - 1].custmer.size());
                EXPECT_EQ(levels[l - 1].custmer[k].orders, std::vector<game::Order>{dishes[k]});
                const auto& part = t.tutorialsteps[k];
                EXPECT_EQ(part.steps.front().stepType, game::StepType::MainFood);
                EXPECT_EQ(part.steps.back().stepType, game::StepType::Custmer);
                for (const auto& step : part.steps)
                    if (step.stepType != game::StepType::Custmer) {
                        EXPECT_TRUE(objects.count(step.id)) << step.id;
                    }
            }
        }
    }
}

}  // namespace
}  // namespace scenes_test
