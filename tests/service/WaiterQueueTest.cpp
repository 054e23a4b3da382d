// The waiter's queue of tapped points, the tap marker, hand pictures and the point hop.
#include "kitchen/EmptySpaceScript.h"
#include "kitchen/KitchenFixture.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "services/SoundManager.h"

namespace kitchen_test {
namespace {

using game::PointType;

// Places the waiter midway between two empty spaces on its own row, 200 units to either side. The
// x where it stops therefore tells which point it served: -200 is a_, 200 is b_.
class WaiterQueue : public SceneTest {
protected:
    // With playStarted false the scene is loaded but play has not begun, which is the state in
    // which taps must be dropped.
    void Build(bool playStarted = true) {
        Load(
            [&](Node* root) {
                waiter_ = MakeWaiter(root, {0, 200});
                a_ = MakePoint(root, "a", PointType::EmptySpace, {{{-200, 200}, 0, 3}});
                b_ = MakePoint(root, "b", PointType::EmptySpace, {{{200, 200}, 0, 3}});
                for (auto* p : {a_, b_}) {
                    auto* space = p->node()->AddComponent<game::EmptySpaceScript>();
                    space->itemImage = p->node()->CreateChild("item")->AddComponent<engine::Image>();
                }
            },
            playStarted);
    }
    // Steps until the waiter has served its queue; returns where it stood at each arrival.
    std::vector<float> ServeAll() {
        std::vector<float> stops;
        bool wasOnTheWay = false;
        // The cap ends the loop for a waiter that never finishes. The stops gathered so far are
        // still returned, so a comparison with the expected list fails instead of the test
        // hanging.
        for (int i = 0; i < 5000; ++i) {
            Step();
            // An arrival is the change from walking in the previous frame to standing in this one.
            // The waiter must therefore be seen standing for at least one frame between two walks,
            // or a stop would be missed.
            if (wasOnTheWay && !waiter_->onTheWay()) stops.push_back(waiter_->node()->position().x);
            wasOnTheWay = waiter_->onTheWay();
            // Both conditions are needed: between two stops the waiter stands while points are
            // still queued, and leaving then would lose the later stops.
            if (!wasOnTheWay && waiter_->queuedPoints() == 0) break;
        }
        return stops;
    }
    game::WaiterScript* waiter_ = nullptr;
    game::PointScript* a_ = nullptr;
    game::PointScript* b_ = nullptr;
};

TEST_F(WaiterQueue, TapsBeforePlayHasBegunAreIgnored) {
    Build(false);
    waiter_->AddPointToList(a_);
    EXPECT_EQ(waiter_->queuedPoints(), 0);
    EXPECT_FALSE(waiter_->tick->activeSelf());
    // A second of frames shows that the early tap was dropped and not merely held back until
    // later.
    StepFor(1);
    EXPECT_EQ(waiter_->node()->position(), (Vec3{0, 200}));
}

TEST_F(WaiterQueue, TapsDuringAWalkAreServedInTapOrderAndTwiceWhenTappedTwice) {
    Build();
    waiter_->AddPointToList(a_);
    // This frame sets the waiter walking to a_, so the next two taps arrive in the middle of a
    // walk.
    Step();
    waiter_->AddPointToList(b_);
    waiter_->AddPointToList(a_);
    // The point being walked to stays in the queue until it has been served, so a_, b_ and the
    // second a_ make 3.
    EXPECT_EQ(waiter_->queuedPoints(), 3);
    EXPECT_EQ(ServeAll(), (std::vector<float>{-200, 200, -200}));
}

TEST_F(WaiterQueue, TapMarkerSitsOnThePointAndHides0_4sAfterTheLastTap) {
    Build();
    waiter_->AddPointToList(a_);
    EXPECT_TRUE(waiter_->tick->activeSelf());
    EXPECT_EQ(waiter_->tick->parent(), a_->node());
    // The marker becomes a child of the tapped point, and a zero local position puts it exactly on
    // that point.
    EXPECT_EQ(waiter_->tick->localPosition, (Vec3{}));
    StepFor(0.3f);
    waiter_->AddPointToList(b_);
    EXPECT_EQ(waiter_->tick->parent(), b_->node());
    // By now 0.6 s have passed since the first tap but only 0.3 s since the second. A hide still
    // timed from the first tap would have taken the marker away at 0.4 s.
    StepFor(0.3f);
    EXPECT_TRUE(waiter_->tick->activeSelf()) << "the second tap restarts the 0.4 s";
    // This makes 0.46 s since the second tap, enough past 0.4 s that whole frames cannot decide
    // the result.
    StepFor(0.16f);
    EXPECT_FALSE(waiter_->tick->activeSelf());
}

TEST_F(WaiterQueue, CoffeeMarkerShowsWhileAHandHoldsCoffee) {
    Build();
    // The coffee lies on a_ before the tap, so serving a_ means picking it up, with both hands
    // still free.
    a_->GetComponent<game::EmptySpaceScript>()->OnReciveItem("coffee", Picture("coffee"));
    waiter_->AddPointToList(a_);
    ServeAll();
    EXPECT_EQ(waiter_->rightHandItemId, "coffee");
    EXPECT_TRUE(waiter_->RightHandItemImage->node()->GetChild(0)->activeSelf());
    // The left marker is checked too, since lighting both would otherwise go unnoticed.
    EXPECT_FALSE(waiter_->LeftHandItemImage->node()->GetChild(0)->activeSelf());
    EXPECT_EQ(waiter_->RightHandItemImage->sprite.name, "coffee");
    EXPECT_EQ(waiter_->RightHandItemImage->color.a, 1.0f);
    EXPECT_EQ(waiter_->sG->currentClip(), "stand_one_hand_RR");
    waiter_->AddPointToList(b_);  // put it down again
    ServeAll();
    EXPECT_TRUE(waiter_->isRightHandFree);
    EXPECT_FALSE(waiter_->RightHandItemImage->node()->GetChild(0)->activeSelf());
    // An emptied hand is hidden by an alpha of 0, not by switching its image node off.
    EXPECT_EQ(waiter_->RightHandItemImage->color.a, 0.0f);
}

// One hop style with the movement expected from three items, listed in the order they are added to
// the point.
struct HopCase {
    const char* name;
    int style;
    std::vector<float> heights;  // highest point of each item
    // Whether the point still reports a running hop after 25 frames.
    bool moves;
    bool thirdRisesAtOnce;  // the third item has left its place after 0.06 s
};
KITCHEN_CASE_PRINTER(HopCase)

class PointHop : public SceneTest, public ::testing::WithParamInterface<HopCase> {};

TEST_P(PointHop, ItemsRiseAndComeBack) {
    const HopCase& c = GetParam();
    game::PointScript* point = nullptr;
    Load([&](Node* root) {
        point = MakePoint(root, "p", PointType::Dustbin, {{{0, 200}, 0, 3}});
        point->anim = c.style;
        for (int i = 0; i < 3; ++i)
            point->Item.push_back(point->node()->CreateChild("item" + std::to_string(i)));
    });
    point->PlayItemAnimation();
    // Starting from 0 gives the right answer for a style that never moves its items.
    std::vector<float> highest(3, 0);
    // Heights are sampled after every frame because a peak lasts only a moment. The maximum is
    // kept across all calls of track, so splitting the run into parts loses nothing.
    auto track = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            Step();
            for (int i = 0; i < 3; ++i) highest[i] = std::max(highest[i], point->Item[i]->localPosition.y);
        }
    };
    track(3);
    EXPECT_EQ(point->Item[2]->localPosition.y > 0, c.thirdRisesAtOnce);
    track(22);
    EXPECT_EQ(point->isInAnim, c.moves);
    // This call comes in the middle of the hop. If it started another one, the items could rise
    // higher than expected or still be moving after the next 50 frames.
    point->PlayItemAnimation();  // no second hop while one runs
    track(50);
    EXPECT_FALSE(point->isInAnim);
    for (int i = 0; i < 3; ++i) {
        // A frame can fall just beside the true peak, hence the half unit of tolerance. The return
        // to the resting place is checked far more tightly.
        EXPECT_NEAR(highest[i], c.heights[i], 0.5f) << "item " << i;
        EXPECT_NEAR(point->Item[i]->localPosition.y, 0, 1e-3f) << "item " << i;
    }
}

// Style 1 lifts each item to 40 in turn, so the third is still at rest after 3 frames. Style 2
// starts all three together, to 20, 25 and 30. Style 3 is a value with no movement, where isInAnim
// must stay false.
INSTANTIATE_TEST_SUITE_P(Styles, PointHop,
                         ::testing::Values(HopCase{"oneAfterAnother", 1, {40, 40, 40}, true, false},
                                           HopCase{"together", 2, {20, 25, 30}, true, true},
                                           HopCase{"other", 3, {0, 0, 0}, false, false}),
                         NamedCase());

}  // namespace
}  // namespace kitchen_test

namespace kitchen_test {
namespace {

// Adds both sound players to the waiter and lets a test put more nodes into the same scene through
// `more`, which runs while the scene is being built.
class WaiterSetUp : public SceneTest {
protected:
    void Build(const std::function<void(Node*)>& more = {}) {
        Load([&](Node* root) {
            waiter_ = MakeWaiter(root, {0, 200});
            waiter_->myAudio.audioSource = waiter_->node()->AddComponent<engine::AudioSource>();
            waiter_->myAudio.audioSourceForItemClick = waiter_->node()->AddComponent<engine::AudioSource>();
            if (more) more(root);
        });
        Step();
    }
    game::WaiterScript* waiter_ = nullptr;
};

TEST_F(WaiterSetUp, SoundPlayersTakeTheStoredVolumeAndDrawOrderStartsAt10) {
    // The volume is stored before the scene is built, because the waiter takes it over during its
    // set-up.
    platform::PlayerPrefs::SetFloat("SoundVolume", 0.4f);
    Build();
    EXPECT_FLOAT_EQ(waiter_->myAudio.audioSource->volume, 0.4f);
    EXPECT_FLOAT_EQ(waiter_->myAudio.audioSourceForItemClick->volume, 0.4f);
    EXPECT_EQ(waiter_->node()->sortingOrder, 10);
    EXPECT_EQ(waiter_->sG->currentClip(), "idel_01");
}

TEST_F(WaiterSetUp, SoundSwitchedOffSilencesBothPlayers) {
    // A stored volume above zero makes sure that the silence below comes from the switch and not
    // from the preference.
    platform::PlayerPrefs::SetFloat("SoundVolume", 0.4f);
    Build([](Node* root) {
        root->CreateChild("sound")->AddComponent<game::SoundManager>()->isSoundOff = true;
    });
    EXPECT_EQ(waiter_->myAudio.audioSource->volume, 0.0f);
    EXPECT_EQ(waiter_->myAudio.audioSourceForItemClick->volume, 0.0f);
}

TEST_F(WaiterSetUp, ItemPictureTableSkipsMissingPicturesAndKeepsTheFirstOfARepeatedId) {
    // Capturing starts before the load, since the message about the repeated id is written while
    // the table is built.
    platform::LogCapture log;
    Load([&](Node* root) {
        waiter_ = MakeWaiter(root, {0, 200});
        // Of these three entries only the first survives: "b" has no picture, and the second "a"
        // meets an id already taken. The table ends with one entry, "a" showing a1.
        waiter_->foodItems = {{"a", Picture("a1")}, {"b", {}}, {"a", Picture("a2")}};
    });
    EXPECT_EQ(waiter_->items.size(), 1u);
    EXPECT_EQ(waiter_->items.at("a").name, "a1");
    EXPECT_TRUE(log.Contains("\"a\" has two pictures"));
}

TEST_F(WaiterSetUp, HandPictureForAnIdWithoutPictureIsLeftUnchanged) {
    Build();
    engine::Image* hand = waiter_->RightHandItemImage;
    // The id and the picture name differ here: "eggL1" is shown with the picture called "egg".
    waiter_->SetItemImage(hand, "eggL1");
    EXPECT_EQ(hand->sprite.name, "egg");
    EXPECT_EQ(hand->color.a, 1.0f);
    EXPECT_EQ(hand->node()->size, (engine::Vec2{64, 64}));
    // The egg must stay after an id that has no picture, so a failed lookup does not blank the
    // hand.
    waiter_->SetItemImage(hand, "unknown");
    EXPECT_EQ(hand->sprite.name, "egg");
    waiter_->SetItemImage(hand, "");
    EXPECT_EQ(hand->color.a, 0.0f);
}

}  // namespace
}  // namespace kitchen_test
