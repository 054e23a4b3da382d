// The comfort settings at play: relaxed patience and stars, a slower clock, reduced motion, and the
// save's relaxed stars; with every setting off a level plays by its normal rules.
#include <gtest/gtest.h>

#include <string>

#include "context/CoinFlight.h"
#include "data/JsonCodec.h"
#include "engine/Node.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"
#include "scenes/Puff.h"
#include "service/CustmersScript.h"
#include "services/ComfortSettings.h"

namespace level_test {
namespace {

using game::ComfortSettings;

class Comfort : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        ShortLevel();
    }
    void TearDown() override {
        // The settings are set through static calls and do not belong to the fixture, so without
        // this reset the last choice could carry over into the next case or test.
        ComfortSettings::Set({});
        ComfortSettings::Reload();
        LevelScene::TearDown();
    }
    // Wins level 1 with three stars under `settings`.
    void WinWith(const ComfortSettings& settings) {
        // The settings are in place before the level is built and played. With everyone served,
        // nobody angry and nothing burned, the win earns three stars whatever the coins.
        ComfortSettings::Set(settings);
        data.playerData.stats.totalStars = 10;
        Build();
        Play();
        Step(1);
        ctrl->EarnCoins(120);
        ctrl->OnLevelCheck(true, false, "");
        FinishEnd();
    }
};

ComfortSettings Relaxed() {
    ComfortSettings s;
    s.relaxed = true;
    return s;
}
ComfortSettings Slower() {
    ComfortSettings s;
    s.gameSpeed = 0.75f;
    return s;
}
ComfortSettings CalmAndCues() {
    ComfortSettings s;
    s.reducedMotion = true;
    s.cues = true;
    return s;
}

TEST_F(Comfort, WhatEachSettingChangesInALevel) {
    struct Case {
        const char* name;
        ComfortSettings settings;
        // expected
        int patienceFactor;
        float clockSpeed;
        // The three stars of the win go to one side only: either to the total and the level's own
        // stars (3, 3, 0) or to the relaxed list (0, 0, 3).
        int totalStarsAdded, normalStars, relaxedStars;
    };
    const Case cases[] = {
        {"every setting off: the normal rules", {}, 1, 1.0f, 3, 3, 0},
        {"relaxed: patience doubled, stars kept apart", Relaxed(), 2, 1.0f, 0, 0, 3},
        {"a slower game: its stars kept apart too", Slower(), 1, 0.75f, 0, 0, 3},
        {"reduced motion and cues change no rule", CalmAndCues(), 1, 1.0f, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh save and scene. The test framework has already called SetUp once
        // and will call TearDown once more at the end, so tearing down first keeps the calls
        // paired.
        TearDown();
        SetUp();
        WinWith(c.settings);
        // This customer stands on its own, outside the scene, so it must be given the level's
        // context by hand before its waiting time is set.
        game::CustmersScript customer;
        customer.context = ctrl->context;
        customer.SetWaitingTime();
        EXPECT_EQ(customer.waitingTime,
                  c.patienceFactor * game::CustmersScript::WaitingTimeFor(restorent, level));
        const game::GameData saved = Saved();
        const game::Resturant& rest = saved.restorent[0];
        EXPECT_EQ(saved.playerData.stats.totalStars, 10 + c.totalStarsAdded);
        EXPECT_EQ(rest.eprisode[0].eprisodeStars, c.normalStars);
        // The relaxed list may be empty when no such win was saved; that reads as 0 instead of
        // indexing past its end.
        EXPECT_EQ(rest.relaxedStars.empty() ? 0 : rest.relaxedStars[0], c.relaxedStars);
        EXPECT_TRUE(rest.eprisode[1].isUnlocked) << "a win opens the next level in every mode";
        EXPECT_EQ(rest.unlockLevels, 2);
        // The clock is read after a resume, as that is where play takes its speed up again: 0.75
        // for the slower game, 1 otherwise.
        ctrl->OnResume();
        EXPECT_FLOAT_EQ(engine::Time::timeScale, c.clockSpeed);
    }
}

// Relaxed is on for the first two seconds only, yet the three stars still go to the relaxed list
// and the level's own stay at 0. Otherwise switching it off just before the end would earn normal
// stars.
TEST_F(Comfort, RelaxedForAMomentIsRelaxedForTheLevel) {
    ComfortSettings::Set(Relaxed());
    Build();
    Play();
    Step(2);
    ComfortSettings::Set({});  // switched off in the pause panel before the end
    ctrl->EarnCoins(120);
    ctrl->OnLevelCheck(true, false, "");
    FinishEnd();
    const game::GameData saved = Saved();
    EXPECT_EQ(saved.restorent[0].eprisode[0].eprisodeStars, 0);
    ASSERT_FALSE(saved.restorent[0].relaxedStars.empty());
    EXPECT_EQ(saved.restorent[0].relaxedStars[0], 3);
}

TEST_F(Comfort, ReducedMotionShowsPanelsAtOnceShortensFlightsAndStillsPuffs) {
    Build();
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "reduced motion" : "normal motion");
        ComfortSettings s;
        s.reducedMotion = calm;
        ComfortSettings::Set(s);
        engine::Node* panel = canvas->CreateChild(calm ? "calmPanel" : "popPanel");
        engine::Node* box = panel->CreateChild("content");
        panel->SetActive(false);
        engine::PanelAnimationHandler::PanelOnOff(panel, true);
        EXPECT_TRUE(panel->activeSelf());
        // No frame has run since the panel was opened, so this is the scale the pop starts from:
        // 0.6 normally, and already the full 1 with reduced motion.
        EXPECT_FLOAT_EQ(box->localScale.x, calm ? 1.0f : 0.6f) << "no pop with reduced motion";
        engine::PanelAnimationHandler::PanelOnOff(panel, false);
        EXPECT_EQ(panel->activeSelf(), !calm) << "a normal panel shrinks before it goes";

        engine::Node* coin = canvas->CreateChild("coin");
        engine::Node* counter = canvas->CreateChild("counter");
        counter->localPosition = {400, 0, 0};
        game::CoinFlight::Fly(coin, counter);
        // This is just long enough for the growth and the short flight, with 0.125 s to spare. A
        // calm coin has landed on the counter's exact x by then, while a normal one is still on
        // its way.
        Step(game::CoinFlight::kGrowSeconds + game::CoinFlight::kReducedMotionFlySeconds + 0.125f);
        EXPECT_EQ(coin->position().x == counter->position().x, calm) << "the short flight has landed";

        engine::Node* steam = canvas->CreateChild("steam");
        steam->localPosition = {10, 64, 0};
        steam->AddComponent<engine::Image>();
        steam->AddComponent<game::Puff>();
        Step(0.5f);
        EXPECT_EQ(steam->localPosition.y == 64, calm) << "a puff rises only with normal motion";
    }
}

TEST(RelaxedStarsInTheSave, RoundTripAndAnOldSaveReadsAsBefore) {
    game::GameData data;
    data.restorent.resize(2);
    // The zero in the middle must survive the round trip, because a level's stars are found by
    // position in the list.
    data.restorent[0].relaxedStars = {3, 0, 2};
    game::GameData back;
    ASSERT_TRUE(game::Decode(game::Encode(data), back));
    EXPECT_EQ(back, data);

    game::GameData old;
    // This text has no relaxed stars at all. It must still decode, with that list empty and the
    // fields it does have intact.
    ASSERT_TRUE(game::Decode(R"({"restorent":[{"name":"a","unlockLevels":3}]})", old));
    ASSERT_EQ(old.restorent.size(), 1u);
    EXPECT_TRUE(old.restorent[0].relaxedStars.empty());
    EXPECT_EQ(old.restorent[0].unlockLevels, 3);
}

}  // namespace
}  // namespace level_test
