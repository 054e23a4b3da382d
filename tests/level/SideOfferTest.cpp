// The level's video offers: when they come and go, the dialog, and what each video grants.
#include <gtest/gtest.h>

#include <limits>

#include "boosters/SideOffers.h"
#include "data/GameManager.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"
#include "platform/PlayerPrefs.h"

namespace level_test {
namespace {

using game::OfferType;

// Drives the side offers of a built level through their schedule, dialog, video and reward. The
// helpers find an offer by type, count the active ones and play a whole click-and-watch sequence;
// the tests then read the handler's panels, the GameManager flags and the saved balances. Saved
// data, level settings and preferences have to be set before BuildWithOffers, and the schedule is
// observed by stepping game time. Waits of 0.7 seconds let a dialog finish opening or closing. A
// granted video stops the time scale until the confirmation is closed, so a test that goes on must
// close it first.
class SideOffer : public LevelScene {
protected:
    void BuildWithOffers() { Build({.sideOffers = true}); }
    // Returns null when the scene has no offer of the type; callers use the result unchecked, so
    // they ask only for types the scene is built with.
    game::GamePlaySideOffer* Offer(OfferType type) const {
        for (auto* o : offers->sideOffers)
            if (o->offerType == type) return o;
        return nullptr;
    }
    // Counts the isActive flags, not the visible buttons, so tests that care about the picture
    // check the button as well.
    int OnScreen() const {
        int n = 0;
        for (auto* o : offers->sideOffers) n += o->isActive;
        return n;
    }
    // Opens the offer's dialog and watches its video to the end.
    void Watch(OfferType type) {
        // The offer is clicked directly, whether or not the schedule has brought it on screen, so
        // a test can pick its type instead of waiting for a random one.
        offers->ClickOnOffer(Offer(type));
        Step(0.7f);
        offers->ShowRewardedVideo();
        WatchVideo();
    }
    engine::Node* Confirmation() const { return offers->VideoCompletePanel(); }
    // Plays until the first offer has slid in.
    game::GamePlaySideOffer* FirstOnScreen() {
        // A quarter of a second more than the ten-second wait, so the result does not hang on the
        // exact frame.
        Step(10.25f);
        for (auto* o : offers->sideOffers)
            if (o->isActive) return o;
        return nullptr;
    }
};

TEST_F(SideOffer, TheFirstComesAfterTenSecondsAndLeavesWithinFortyToSixtyNine) {
    BuildWithOffers();  // the schedule starts with the scene, one frame ago
    Play();
    // These two steps bracket the wait: at 9.75 seconds nothing may show, and at 10 seconds
    // exactly one offer must.
    Step(9.75f);
    EXPECT_EQ(OnScreen(), 0);
    Step(0.25f);
    ASSERT_EQ(OnScreen(), 1);
    game::GamePlaySideOffer* shown = nullptr;
    for (auto* o : offers->sideOffers)
        if (o->isActive) shown = o;
    EXPECT_GE(shown->offerTime, 40);
    EXPECT_LE(shown->offerTime, 69);
    EXPECT_TRUE(shown->button->activeSelf());
    // The stay is drawn at random, so the wait follows the drawn value: an offer with 40 is
    // checked after 40.5 seconds, one with 69 after 69.5.
    Step(static_cast<float>(shown->offerTime) + 0.5f);
    EXPECT_FALSE(shown->isActive);
    // An offer that runs out is marked the same way as one the player dismisses.
    EXPECT_TRUE(shown->isNotIntrested);
    EXPECT_FALSE(shown->button->activeSelf());
}

TEST_F(SideOffer, NoneComesDuringTheTutorial) {
    BuildWithOffers();
    game::GameManager::Instance()->isInTutorial = true;
    Play();
    // Long enough for a first offer to come at 10 seconds and leave by about 79, so an empty
    // screen at the end is not enough proof; the loop below also checks that no offer was used up
    // unseen.
    Step(200);
    EXPECT_EQ(OnScreen(), 0);
    for (auto* o : offers->sideOffers) EXPECT_FALSE(o->isNotIntrested);
}

TEST_F(SideOffer, OnceFourOffersHaveGoneNoneComesAnyMore) {
    Level().eprisodeTime = 900;  // the clock outlasts the offers
    BuildWithOffers();
    // Two offers are taken out by hand so that the rest make up the four of the test's name.
    Offer(OfferType::serveAll)->isAvalable = false;
    Offer(OfferType::fastCook)->isAvalable = false;
    Play();
    // One offer takes at most about 10 seconds of waiting and 69 on screen, so four need about 316
    // seconds and 400 covers the slowest draw.
    Step(400);
    for (auto* o : offers->sideOffers) {
        EXPECT_FALSE(o->isActive);
        // One comparison covers both groups: an available offer must have come and gone (both
        // true), and one taken out must never have been offered (both false).
        EXPECT_EQ(o->isNotIntrested, o->isAvalable) << static_cast<int>(o->offerType);
    }
    // Far longer than the ten-second gap between offers, so a fifth would have shown up by now.
    Step(100);
    EXPECT_EQ(OnScreen(), 0);
}

TEST_F(SideOffer, DismissingTheDialogSendsTheOfferAwayAndBringsAnotherTenSecondsLater) {
    BuildWithOffers();
    Play();
    Step(10.25f);
    game::GamePlaySideOffer* first = nullptr;
    for (auto* o : offers->sideOffers)
        if (o->isActive) first = o;
    ASSERT_NE(first, nullptr);
    offers->ClickOnOffer(first);
    // The dialog opens with an animation, so its state is read only after that has had time to
    // end.
    Step(0.7f);
    EXPECT_TRUE(offers->dialouge->activeSelf());
    offers->NotIntrested();
    Step(0.7f);
    EXPECT_FALSE(offers->dialouge->activeSelf());
    EXPECT_TRUE(first->isNotIntrested);
    // The clicked offer is forgotten on dismissal; a pointer left behind would tie a later video
    // to an offer that has gone.
    EXPECT_EQ(offers->currentClickedOffer, nullptr);
    EXPECT_EQ(OnScreen(), 0);
    // Together with the 0.7 seconds above this makes 10.2 since the dismissal, just past the
    // ten-second gap.
    Step(9.5f);
    EXPECT_EQ(OnScreen(), 1);
}

// One dialog and what it must show. With coinLayout the text, picture and amount are not compared,
// and without a picture the amount is not either, so those fields stay empty in such rows.
struct DialogCase {
    const char* name;
    OfferType type;
    bool coinLayout;
    const char* text;
    bool picture;
    const char* amount;
};

// SideOffer already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second copy of that base.
class SideOfferDialog : public SideOffer, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(SideOfferDialog, ShowsTheOffersLayoutAndText) {
    const DialogCase& c = GetParam();
    BuildWithOffers();
    offers->ClickOnOffer(Offer(c.type));
    Step(0.7f);
    EXPECT_TRUE(offers->dialouge->activeSelf());
    EXPECT_EQ(offers->coinPanel->activeSelf(), c.coinLayout);
    EXPECT_EQ(offers->otherPanel->activeSelf(), !c.coinLayout);
    // The coin layout is a panel of its own, so the text and reward fields of the other panel say
    // nothing here.
    if (c.coinLayout) return;
    EXPECT_EQ(offers->discription->text, c.text);
    EXPECT_EQ(offers->rewardImage->node()->activeSelf(), c.picture);
    if (c.picture) {
        EXPECT_EQ(offers->rewardText->text, c.amount);
    }
}

// The last argument names each case after its row; the names must be unique and hold only letters
// and digits, as gtest builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideOfferDialog,
    ::testing::Values(DialogCase{"doubleCoins", OfferType::doubleCoins, true, "", false, ""},
                      DialogCase{"serveAll", OfferType::serveAll, false,
                                 "WATCH VIDEO \nTO SERVE CURRENT \nCUSTOMERS.", false, ""},
                      DialogCase{"fastCook", OfferType::fastCook, false,
                                 "WATCH VIDEO \nTO ACTIVATE \nINSTANT COOK \nBOOSTERS.", false, ""},
                      DialogCase{"freeGems", OfferType::freeGems, false, "WATCH VIDEO TO GET REWARD.", true,
                                 "x 2"},
                      DialogCase{"freeCoins", OfferType::freeCoins, false, "WATCH VIDEO \nTO GET REWARD.\n",
                                 true, "x 200"}),
    [](const auto& info) { return std::string(info.param.name); });

// One video reward and its traces. Zeros are checked too: the freeCoins row expects 200 more coins
// and an unchanged gem balance. A null flag or icon skips that check.
struct RewardCase {
    const char* name;
    OfferType type;
    const char* confirmation;
    int coins, gems;                // added to both the current and the total balance
    bool game::GameManager::*flag;  // the run flag switched on, or null
    const char* icon;               // the HUD icon shown, or null
};

class SideOfferReward : public SideOffer, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(SideOfferReward, GrantsThenPausesUntilTheConfirmationCloses) {
    const RewardCase& c = GetParam();
    // The stocks start above zero so that a booster wrongly taken from them would show as 2
    // instead of 3.
    data.playerData.bosters.noBurn = 3;
    data.playerData.bosters.instantCook = 3;
    data.playerData.bosters.doubleCoins = 3;
    BuildWithOffers();
    Play();
    // Read after Play, so whatever the level start itself saves does not count as part of the
    // reward.
    const game::Stats before = Saved().playerData.stats;
    Watch(c.type);
    const game::GameData after = Saved();
    EXPECT_EQ(after.playerData.stats.currentCoins, before.currentCoins + c.coins);
    EXPECT_EQ(after.playerData.stats.TotalCoins, before.TotalCoins + c.coins);
    EXPECT_EQ(after.playerData.stats.currentJems, before.currentJems + c.gems);
    EXPECT_EQ(after.playerData.stats.TotalJems, before.TotalJems + c.gems);
    // A booster won by a video lasts for this level: the stock stays.
    EXPECT_EQ(after.playerData.bosters.noBurn, 3);
    EXPECT_EQ(after.playerData.bosters.instantCook, 3);
    EXPECT_EQ(after.playerData.bosters.doubleCoins, 3);
    if (c.flag) {
        // The row holds a pointer to a member, which picks the flag to read from the one
        // GameManager.
        EXPECT_TRUE(game::GameManager::Instance()->*c.flag);
    }
    if (c.icon) {
        EXPECT_TRUE(Canvas(c.icon)->activeSelf());
    }

    EXPECT_TRUE(Offer(c.type)->isNotIntrested);
    EXPECT_EQ(offers->currentClickedOffer, nullptr);
    EXPECT_FALSE(offers->dialouge->activeSelf());
    EXPECT_EQ(offers->videoCompleteText->text, c.confirmation);
    EXPECT_EQ(engine::Time::timeScale, 0);
    // Half a minute of frames with the time scale at 0 shows that the confirmation does not close
    // by itself and that nothing else lets the game run on.
    Step(30);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(Confirmation()->activeSelf());
    offers->CloseVideoCompleteDailouge();
    // Time runs again at once on closing, while the panel still needs the next 0.7 seconds to go.
    EXPECT_EQ(engine::Time::timeScale, 1);
    Step(0.7f);
    EXPECT_FALSE(Confirmation()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideOfferReward,
    ::testing::Values(
        RewardCase{"freeCoins", OfferType::freeCoins, "YOU ARE\nSUCCESSFULLY EARN\n200 COINS", 200, 0,
                   nullptr, nullptr},
        RewardCase{"freeGems", OfferType::freeGems, "YOU ARE\nSUCCESSFULLY EARN\n2 GEMS", 0, 2, nullptr,
                   nullptr},
        RewardCase{"noBurn", OfferType::noBurn, "YOU ARE\nSUCCESSFULLY ACTIVATED\nNO BURN BOOSTER", 0, 0,
                   &game::GameManager::isNoBurnBoostActive, "HUD/noBurn"},
        RewardCase{"fastCook", OfferType::fastCook, "YOU ARE\nSUCCESSFULLY ACTIVATED\nINSTANT COOK BOOSTER",
                   0, 0, &game::GameManager::isInstantCookBoostActive, "HUD/instantCook"},
        RewardCase{"doubleCoins", OfferType::doubleCoins, "YOU ARE\nSUCCESSFULLY ACTIVATED\n2x BOOSTER", 0, 0,
                   &game::GameManager::is2XCoinsBoostActive, "HUD/doubleCoin"}),
    [](const auto& info) { return std::string(info.param.name); });

// A balance near its limit stops there: a video's coins or gems never wrap it negative.
TEST_F(SideOffer, FreeCoinsAndGemsStopAtTheLimitOfABalance) {
    constexpr int kMax = std::numeric_limits<int>::max();
    game::Stats& s = data.playerData.stats;
    // One below the limit, both rewards would overflow: 200 coins would go 199 past it and 2 gems
    // just 1 past it.
    s.currentCoins = s.TotalCoins = s.currentJems = s.TotalJems = kMax - 1;
    BuildWithOffers();
    Play();
    for (OfferType type : {OfferType::freeCoins, OfferType::freeGems}) {
        Watch(type);
        // Closing the confirmation restores the time scale, so the second offer's dialog opens in
        // a running game.
        offers->CloseVideoCompleteDailouge();
        Step(0.7f);
    }
    const game::Stats after = Saved().playerData.stats;
    EXPECT_EQ(after.currentCoins, kMax);
    EXPECT_EQ(after.TotalCoins, kMax);
    EXPECT_EQ(after.currentJems, kMax);
    EXPECT_EQ(after.TotalJems, kMax);
}

TEST_F(SideOffer, AGrantedOffersButtonLeavesWhileTheConfirmationHoldsTheGame) {
    BuildWithOffers();
    Play();
    game::GamePlaySideOffer* shown = FirstOnScreen();
    ASSERT_NE(shown, nullptr);
    // Takes the offer that is really on screen, because only that one has a button that must
    // leave.
    Watch(shown->offerType);
    ASSERT_EQ(engine::Time::timeScale, 0);
    // The time scale is 0 during this second, so the button has to leave on time that ignores the
    // scale; an animation on scaled time would stand still and keep it visible.
    Step(1);
    EXPECT_TRUE(Confirmation()->activeSelf());
    EXPECT_FALSE(shown->button->activeSelf());
}

struct EndCase {
    const char* name;
    bool dialogOpen;  // the player had the offer's dialog open
    // A plain function pointer, so the lambdas in the table cannot capture; each gets the level
    // controller as its argument.
    void (*begin)(game::EprisodeManager&);
};

class SideOfferAtTheEnd : public SideOffer, public ::testing::WithParamInterface<EndCase> {};

// Once the end begins, the button on screen, an open dialog and the schedule must all stop. The
// first step gives the animations a second to finish, and the long one outlasts many ten-second
// gaps.
TEST_P(SideOfferAtTheEnd, OpenOffersLeaveAndNoneComesAnyMore) {
    const EndCase& c = GetParam();
    BuildWithOffers();
    Play();
    game::GamePlaySideOffer* shown = FirstOnScreen();
    ASSERT_NE(shown, nullptr);
    // Clicking makes the offer the current one, so the end also has to clear currentClickedOffer,
    // not just hide the dialog.
    if (c.dialogOpen) {
        offers->ClickOnOffer(shown);
        Step(0.7f);
        ASSERT_TRUE(offers->dialouge->activeSelf());
    }
    c.begin(*ctrl);
    Step(1);
    EXPECT_FALSE(shown->button->activeSelf());
    EXPECT_FALSE(offers->dialouge->activeSelf());
    EXPECT_EQ(offers->currentClickedOffer, nullptr);
    Step(200);
    EXPECT_EQ(OnScreen(), 0);
    for (auto* o : offers->sideOffers) EXPECT_FALSE(o->button->activeSelf());
}

// Both ways into the end are covered, the rewarded-video panel and the level check, each once with
// the dialog closed in the case and once with it open.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideOfferAtTheEnd,
    ::testing::Values(EndCase{"timeUpOffer", false,
                              [](game::EprisodeManager& m) {
                                  m.ShowRewardedVideoPanel("TIMES UP!", game::RewardedVideoType::OnTimeUp);
                              }},
                      EndCase{"timeUpOfferOverTheDialog", true,
                              [](game::EprisodeManager& m) {
                                  m.ShowRewardedVideoPanel("TIMES UP!", game::RewardedVideoType::OnTimeUp);
                              }},
                      EndCase{"missionFailed", false,
                              [](game::EprisodeManager& m) { m.OnLevelCheck(false, true, ""); }},
                      EndCase{"allServedOverTheDialog", true,
                              [](game::EprisodeManager& m) { m.OnLevelCheck(true, false, ""); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SideOffer, NoBurnWatchedInALevelStartedWithTheBoosterLeavesTheStockAlone) {
    data.playerData.bosters.noBurn = 3;
    // Set before the build, as if the player had chosen the booster for this level; the start then
    // takes one from the stock, 3 to 2.
    game::GameManager::Instance()->isNoBurnBoostActive = true;
    BuildWithOffers();
    Play();
    const int stock = Saved().playerData.bosters.noBurn;  // the level start took one
    EXPECT_EQ(stock, 2);
    // The flag is already on when the video grants the same booster, and the stock must still read
    // 2 afterwards.
    Watch(OfferType::noBurn);
    EXPECT_EQ(Saved().playerData.bosters.noBurn, stock);
}

TEST_F(SideOffer, AVideoClosedEarlyGrantsNothingAndKeepsTheDialog) {
    BuildWithOffers();
    Play();
    const int coins = Saved().playerData.stats.currentCoins;
    offers->ClickOnOffer(Offer(OfferType::freeCoins));
    Step(0.7f);
    offers->ShowRewardedVideo();
    CloseVideoEarly();
    EXPECT_EQ(Saved().playerData.stats.currentCoins, coins);
    // The dialog stays, so the offer is still open to another try, and the time scale of 1 shows
    // that the confirmation's pause did not begin.
    EXPECT_TRUE(offers->dialouge->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(SideOffer, TheDoubleCoinsPreferenceSwitchesTheBoosterOnAndRetiresItsOffer) {
    // Written before the build, because the flag is expected right after it, without a single
    // played frame of the level.
    platform::PlayerPrefs::SetInt(game::SideOffersHandler::kDoubleCoinsKey, 1);
    BuildWithOffers();
    EXPECT_TRUE(game::GameManager::Instance()->is2XCoinsBoostActive);
    EXPECT_FALSE(Offer(OfferType::doubleCoins)->IsOfferAvalable());
    // A second offer is checked so that a preference that retired every offer would not pass.
    EXPECT_TRUE(Offer(OfferType::freeCoins)->IsOfferAvalable());
}

}  // namespace
}  // namespace level_test
