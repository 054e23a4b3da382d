// The win panel's stars starting one after another, and the reward burst.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Skeleton.h"
#include "level/CreatPartical.h"
#include "level/LevelSceneFixture.h"
#include "level/StarsAnimation.h"

namespace level_test {
namespace {

// Starts each test in a built scene with the default spec. The instructions are not closed, as the
// effects are driven directly.
class RewardEffects : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        Build();
    }
};

TEST_F(RewardEffects, ShownStarsStartOneAfterAnother) {
    engine::Node* group = canvas->CreateChild("stars");
    // The group stays inactive until its stars and delays are in place, so that activating it
    // below is what starts the sequence.
    group->SetActive(false);
    auto* stars = group->AddComponent<game::StarsAnimation>();
    // Equal bounds leave the delay no spread, so the second star is due exactly 0.5 s after the
    // first.
    stars->min = stars->max = 0.5f;
    std::vector<engine::Animator*> anims;
    for (int i = 0; i < 3; ++i) {
        engine::Node* star = group->CreateChild("star" + std::to_string(i));
        anims.push_back(star->AddComponent<engine::Animator>());
        // Animators begin disabled, so an enabled one later proves that its star's turn has come.
        anims.back()->SetEnabled(false);
    }
    group->GetChild(2)->SetActive(false);  // a two-star win
    group->SetActive(true);
    Step(kFrame);
    EXPECT_EQ(stars->animators().size(), 2u);
    EXPECT_TRUE(anims[0]->enabled());
    EXPECT_EQ(anims[0]->currentState(), stars->state);
    EXPECT_FALSE(anims[1]->enabled());
    Step(0.5f);
    EXPECT_TRUE(anims[1]->enabled());
    EXPECT_EQ(anims[1]->currentState(), stars->state);
    // Long past the time a third star would have had its turn; the hidden one must still be off.
    Step(2);
    EXPECT_FALSE(anims[2]->enabled());
}

TEST_F(RewardEffects, TheBurstUsesTheRewardsPicturesAndCount) {
    engine::Node* counter = canvas->CreateChild("counter");
    auto* burst = counter->CreateChild("burst")->AddComponent<game::CreatPartical>();
    burst->coin = {"icon:coin", {48, 48}};
    burst->gem = {"icon:gem-stone", {48, 48}};
    burst->ring_Gem = {"icon:ring", {64, 64}};
    burst->minCount = 8;
    burst->maxCount = 20;
    Step(kFrame);
    // The images are made ahead in the first frame, 30 of each kind, more than the 20 a burst may
    // use here.
    ASSERT_EQ(burst->childImages().size(), 30u);
    ASSERT_EQ(burst->siblingImages().size(), 30u);
    EXPECT_NE(burst->node()->Find("Child_1"), nullptr);
    EXPECT_NE(burst->node()->Find("Child_30"), nullptr);
    EXPECT_NE(counter->Find("Sibling_1"), nullptr);
    EXPECT_NE(counter->Find("Sibling_30"), nullptr);

    struct Case {
        int quantity;
        int used;
    };
    // The quantity is held between minCount and maxCount: 3 is raised to 8, 12 stays, 500 is cut
    // to 20.
    for (const Case c : {Case{3, 8}, Case{12, 12}, Case{500, 20}}) {
        SCOPED_TRACE(c.quantity);
        burst->AnimateParticals(c.quantity, game::RewardType::Gems);
        int moving = 0;
        for (engine::Image* image : burst->childImages()) {
            // An image at scale 0 is not part of this burst, so the rest give the number used.
            if (image->node()->localScale.x == 0) continue;
            ++moving;
            EXPECT_EQ(image->sprite, burst->gem);
            EXPECT_FLOAT_EQ(image->node()->localScale.x, 0.8f);
        }
        EXPECT_EQ(moving, c.used);
        Step(0.375f);
        for (int i = 0; i < c.used; ++i) {
            const engine::Vec3 p = burst->childImages()[i]->node()->localPosition;
            // Compares squared distances, which avoids a root: within 400 units of the burst's
            // centre, plus 1 for float rounding.
            EXPECT_LE(p.x * p.x + p.y * p.y, 400.0f * 400.0f + 1) << i;
        }
        // Every image must be back at scale 0, or the next case would count leftovers as moving.
        Step(3);
        for (engine::Image* image : burst->childImages()) EXPECT_FLOAT_EQ(image->node()->localScale.x, 0);
        for (engine::Image* ring : burst->siblingImages()) EXPECT_FLOAT_EQ(ring->node()->localScale.x, 0);
    }
}

}  // namespace
}  // namespace level_test
