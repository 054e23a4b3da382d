#include "GameShots.h"
#include "engine/Input.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ComfortSettings.h"
#include "support/GameDataKit.h"

namespace {

// Level 1-1 in relaxed mode with the colour-independent cues on: the customers' patience as a number
// beside the bar, the cooked and the burnt egg each marked by a symbol.
class ComfortShotsTest : public GameShotsTest {
protected:
    void TearDown() override {
        game::ComfortSettings::Set({});
        game::ComfortSettings::Reload();
        GameShotsTest::TearDown();
    }
};

TEST_F(ComfortShotsTest, ARelaxedLevelWithTheCuesOn) {
    game::ComfortSettings comfort;
    comfort.relaxed = true;
    comfort.cues = true;
    game::ComfortSettings::Set(comfort);
    testutil::FinishTutorial(1, 1);
    testutil::ChangeSave([](game::GameData& data) { data.restorent[0].eprisode[0].eprisodeTime = 300; });
    ASSERT_NO_FATAL_FAILURE(StartLevel(1, 1));
    const std::string kitchen = "Restourent1/Canvas/floor/kitchen/";
    engine::Input::Tap(At("Restourent1/Canvas/instructionPanel/content/PlayBtn"));
    Settle(0.8f);
    engine::Input::Tap(At(kitchen + "egg"));
    engine::Input::Tap(At(kitchen + "stove/burner0"));
    engine::Input::Tap(At(kitchen + "egg"));
    engine::Input::Tap(At(kitchen + "stove/burner1"));
    auto* burner =
        At("Restourent1/Canvas/floor/kitchenFront/stove/burner0/itemImage")->GetComponent<engine::Image>();
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string& s = burner->sprite.name;
            return s.size() > 6 && s.compare(s.size() - 6, 6, "Burned") == 0;
        },
        90));
    engine::Text* patience = nullptr;
    for (auto* t : engine::FindObjectsOfType<engine::Text>())
        if (t->node()->name() == "patienceText" && t->node()->activeInHierarchy()) patience = t;
    ASSERT_NE(patience, nullptr) << "a waiting customer shows its patience as a number";
    EXPECT_FALSE(patience->text.empty());
    Shot("comfort-relaxed-cues");
}

}  // namespace
