#include <iterator>
#include <string>

#include "GameShots.h"
#include "engine/Catalogue.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "map/MapSelectionScript.h"
#include "platform/Log.h"
#include "services/ComfortSettings.h"
#include "support/GameDataKit.h"

namespace {

// The screens a player sees most, drawn in each shipped language: every text on them has its
// translation (no catalogue warning) and fits its box (the shot's own check).
class LanguageShotsTest : public GameShotsTest, public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override {
        engine::Catalogue::SetLanguage("en");
        GameShotsTest::TearDown();
    }
    void LangShot(const std::string& screen) { Shot("lang-" + GetParam() + "-" + screen); }
};

TEST_P(LanguageShotsTest, TheMapALevelAndTheShop) {
    platform::LogCapture log;
    engine::Catalogue::SetLanguage(GetParam());
    ASSERT_EQ(engine::Catalogue::language(), GetParam());
    const std::string map = "MapScene/Canvas/";
    testutil::ChangeSave([](game::GameData& d) { d.restorent[0].unlockLevels = 13; });
    engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);
    Settle(0.8f);
    LangShot("map");

    engine::Input::Tap(At(map + "map/content/restaurant0/levels/13"));
    Settle(0.8f);
    LangShot("level-popup");
    engine::Input::Tap(At(map + "levelinfo/content/closeBtn"));
    Settle(0.8f);

    engine::Input::Tap(At(map + "buttons/shopBtn"));
    Settle(0.8f);
    LangShot("shop");
    engine::Input::Tap(At(map + "shop0/content/foodPanel/list/tiles/egg_2"));
    Settle(0.8f);
    LangShot("upgrade");
    engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);
    Settle(0.8f);

    engine::Input::Tap(At(map + "buttons/settingsBtn"));
    Settle(0.8f);
    LangShot("settings");
    engine::Input::Tap(At(map + "settingsPanel/content/languageBtn"));  // the system's, then English
    Settle(0.3f);
    EXPECT_EQ(engine::Catalogue::language(), "en");
    engine::Catalogue::SetLanguage(GetParam());

    // Level 1-1 played for the first time: its tutorial's instruction box, then the pause panel.
    ASSERT_NO_FATAL_FAILURE(StartLevel(1, 1));
    engine::Input::Tap(At("Restourent1/Canvas/instructionPanel/content/PlayBtn"));
    engine::Node* hand = At("Restourent1/Canvas/tutorialHand");
    ASSERT_TRUE(RunUntil([&] { return hand->activeInHierarchy(); }, 20));
    Settle(1.0f);
    LangShot("level");

    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("Catalogue: no"), std::string::npos) << line;
}

// The largest text size in the shortest and the longest language: the same screens, every text drawn
// larger and still inside its box (the shot's own check).
class LargeTextShotsTest : public LanguageShotsTest {
protected:
    void TearDown() override {
        game::ComfortSettings::Reload();
        LanguageShotsTest::TearDown();
    }
};

TEST_P(LargeTextShotsTest, TheMapALevelTheShopAndSettings) {
    engine::Catalogue::SetLanguage(GetParam());
    game::ComfortSettings comfort;
    comfort.textSize = static_cast<int>(std::size(game::ComfortSettings::kTextScales)) - 1;
    game::ComfortSettings::Set(comfort);
    const std::string map = "MapScene/Canvas/", name = "large-text-" + GetParam() + "-";
    testutil::ChangeSave([](game::GameData& d) { d.restorent[0].unlockLevels = 13; });
    engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);
    Settle(0.8f);
    Shot(name + "map");
    engine::Input::Tap(At(map + "buttons/shopBtn"));
    Settle(0.8f);
    Shot(name + "shop");
    engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);
    Settle(0.8f);
    engine::Input::Tap(At(map + "buttons/settingsBtn"));
    Settle(0.8f);
    Shot(name + "settings");
    ASSERT_NO_FATAL_FAILURE(StartLevel(1, 12));
    Shot(name + "level");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LargeTextShotsTest, ::testing::Values("en", "de"),
                         [](const auto& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageShotsTest, ::testing::Values("en", "de", "es", "fr", "pt_BR"),
                         [](const auto& info) { return info.param; });

}  // namespace
