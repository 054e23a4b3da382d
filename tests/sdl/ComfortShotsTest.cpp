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
    ASSERT_NO_FATAL_FAILURE(StartLongLevelOne());
    PlayWithAnEggOn();
    engine::Input::Tap(At(kKitchen + "egg"));
    engine::Input::Tap(At(kKitchen + "stove/burner1"));
    ASSERT_TRUE(RunUntilTheFirstBurnerBurns(90));
    engine::Text* patience = nullptr;
    for (auto* t : engine::FindObjectsOfType<engine::Text>())
        if (t->node()->name() == "patienceText" && t->node()->activeInHierarchy()) patience = t;
    ASSERT_NE(patience, nullptr) << "a waiting customer shows its patience as a number";
    EXPECT_FALSE(patience->text.empty());
    Shot("comfort-relaxed-cues");
}

}  // namespace
