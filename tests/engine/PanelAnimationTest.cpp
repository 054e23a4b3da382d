/*
 * Checks the pop animation that shows or hides a panel by scaling one of its children. Showing
 * runs the scale from 0.6 over 1.2 to 1.0; hiding goes from the current scale over 1.2 to 0.6,
 * then switches the panel off and restores 1.0. Either way takes 0.6 s, with the peak at 0.3 s.
 * Tests advance the clock by hand and look at the scale, the active flag and the number of sounds.
 */
#include <gtest/gtest.h>

#include "HeadlessSceneFixture.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Tween.h"

using namespace engine;

class PanelAnimationTest : public HeadlessSceneFixture {
protected:
    void SetUp() override {
        HeadlessSceneFixture::SetUp();
        panel = Make("winPanel");
        box = Make("box", {}, {800, 600}, panel);
        PanelAnimationHandler::popUpSound = [this] { ++pops; };
    }
    void TearDown() override {
        // The hook is shared by all panels and holds this fixture's this pointer, so it must be
        // cleared before the fixture goes away.
        PanelAnimationHandler::popUpSound = nullptr;
        HeadlessSceneFixture::TearDown();
    }
    // Scale of the animated child on one axis; all three stay equal.
    float scale() const {
        EXPECT_EQ(box->localScale.x, box->localScale.y);
        EXPECT_EQ(box->localScale.x, box->localScale.z);
        return box->localScale.x;
    }
    Node* panel = nullptr;
    Node* box = nullptr;
    int pops = 0;
};

TEST_F(PanelAnimationTest, ShowPopsFromSmallOverBigToNormal) {
    panel->SetActive(false);
    PanelAnimationHandler::PanelOnOff(panel, true, 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.6f);
    EXPECT_EQ(pops, 1);
    Step(0.1f, 3);
    EXPECT_FLOAT_EQ(scale(), 1.2f);
    Step(0.1f, 3);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Tween::ActiveCount(box), 0);
}

TEST_F(PanelAnimationTest, HideTakesSixTenthsAndThenSwitchesOffAtNormalScale) {
    PanelAnimationHandler::PanelOnOff(panel, false, 0);
    EXPECT_EQ(pops, 1);
    EXPECT_FLOAT_EQ(scale(), 1.0f);  // hiding starts where the child is
    Step(0.1f, 3);
    EXPECT_FLOAT_EQ(scale(), 1.2f);
    Step(0.1f, 2);
    // At 0.59 s the panel must still be on. The tolerance also pins the easing: a linear fall from
    // 1.2 would be at about 0.62 here and fail, so the movement has to slow down towards its end.
    Step(0.09f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(scale(), 0.6f, 0.01f);
    Step(0.01f);  // 0.6 s
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(PanelAnimationTest, StandsStillWhileTheGameClockIsStopped) {
    PanelAnimationHandler::PanelOnOff(panel, false, 0);
    Time::timeScale = 0;
    // A full second passes without any progress. Once the clock runs again the hide still needs
    // its whole 0.6 s.
    Step(0.1f, 10);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    Time::timeScale = 1;
    Step(0.1f, 6);
    EXPECT_FALSE(panel->activeSelf());
}

// The latest call wins: a show during a hide keeps the panel on for good.
TEST_F(PanelAnimationTest, ShowDuringAHideWins) {
    // The show interrupts the hide while it grows, at its peak and while it shrinks. It restarts
    // from 0.6 each time, and the second that follows outlasts the hide's original end, so a
    // leftover switch-off would be noticed.
    for (float into : {0.1f, 0.3f, 0.5f}) {
        SCOPED_TRACE(into);
        panel->SetActive(true);
        box->localScale = Vec3::One();
        PanelAnimationHandler::PanelOnOff(panel, false, 0);
        Step(into);
        PanelAnimationHandler::PanelOnOff(panel, true, 0);
        EXPECT_FLOAT_EQ(scale(), 0.6f);
        Step(0.1f, 10);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FLOAT_EQ(scale(), 1.0f);
    }
}

TEST_F(PanelAnimationTest, HideDuringAShowWins) {
    panel->SetActive(false);
    PanelAnimationHandler::PanelOnOff(panel, true, 0);
    Step(0.4f);
    PanelAnimationHandler::PanelOnOff(panel, false, 0);
    EXPECT_EQ(pops, 2);
    Step(0.1f, 6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(PanelAnimationTest, WorksWithoutASoundAndSurvivesThePanelGoing) {
    PanelAnimationHandler::popUpSound = nullptr;
    PanelAnimationHandler::PanelOnOff(panel, false, 0);
    Step(0.1f);
    // The hide is still under way here; the steps after this go past its end and must not touch
    // the freed panel or box.
    panel->Destroy();
    Step(0.1f, 10);
    SUCCEED();
}

TEST_F(PanelAnimationTest, PanelWithoutThatChildIsStillSwitched) {
    platform::LogCapture log;
    // The last argument is the index of the child to animate, and the panel has only child 0. With
    // nothing to animate, the switch happens at once and a message names the panel.
    PanelAnimationHandler::PanelOnOff(panel, false, 3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.Contains("winPanel"));
    PanelAnimationHandler::PanelOnOff(panel, true, 3);
    EXPECT_TRUE(panel->activeSelf());
    PanelAnimationHandler::PanelOnOff(nullptr, true, 0);
}

TEST_F(PanelAnimationTest, TheRealtimeVariantRunsWhileTheGameClockStands) {
    panel->SetActive(false);
    Time::timeScale = 0;
    PanelAnimationHandler::PanelOnOffRealtime(panel, true, 0);
    Step(0.1f, 6);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    PanelAnimationHandler::PanelOnOffRealtime(panel, false, 0);
    Step(0.1f, 6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(pops, 2);
    Time::timeScale = 1;
}
