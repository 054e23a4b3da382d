// Steam and smoke over a station: they rise on the game clock, stop with it, and start again from
// where they were placed each time they are shown.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "scenes/Puff.h"
#include "support/HeadlessTest.h"
#include "support/SceneKit.h"
#include "support/Stepping.h"

namespace {

constexpr float kFrame = 0.02f;

class PuffTest : public testutil::HeadlessTest {
protected:
    PuffTest() : HeadlessTest({.tag = "puff"}) {}
};

TEST_F(PuffTest, RisesOnTheGameClockAndStartsAgainWhenShown) {
    engine::Node* steam = nullptr;
    testutil::LoadScene("Steam", [&](engine::Scene& scene) {
        steam = scene.root()->CreateChild("steam");
        steam->localPosition = {10, 64, 0};
        steam->AddComponent<engine::Image>();
        auto* puff = steam->AddComponent<game::Puff>();
        puff->sway = 0;
    });
    testutil::StepSeconds(0.3f, kFrame);
    const float risen = steam->localPosition.y;
    EXPECT_GT(risen, 64);
    EXPECT_LT(risen, 64 + 40);
    EXPECT_LT(steam->GetComponent<engine::Image>()->color.a, 1);

    engine::Time::timeScale = 0;  // paused: nothing moves
    testutil::StepSeconds(0.5f, kFrame);
    EXPECT_EQ(steam->localPosition.y, risen);
    engine::Time::timeScale = 1;

    steam->SetActive(false);
    steam->SetActive(true);
    EXPECT_EQ(steam->localPosition.y, 64);
    EXPECT_EQ(steam->localPosition.x, 10);
    EXPECT_EQ(steam->GetComponent<engine::Image>()->color.a, 1);
}

}  // namespace
