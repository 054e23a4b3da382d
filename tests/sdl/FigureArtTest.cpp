/*
 * Checks how a clip name, a loop flag and a time become a drawn figure. MotionOf sorts the name
 * into a motion, Look gives a skin its fixed appearance, and Pose combines clip, loop flag, time
 * and look into the face, arms, lift and carrying hands. The calls take all they need as
 * arguments, so no engine is started.
 */
#include <gtest/gtest.h>

#include "art/FigureArt.h"

namespace {

using game::FigureArt;
using game::FigureMotion;

TEST(FigureArt, ReadsTheMotionFromTheClipName) {
    struct Case {
        const char* clip;
        FigureMotion motion;
    };
    // The odd spellings count: idel, idle and angery all have to be recognised, and a suffix as in
    // fry_fry_fry2 keeps the motion. A name that fits nothing, such as "something new", falls back
    // to Idle.
    const Case cases[] = {
        {"walk_01_01_01_01", FigureMotion::Walk},
        {"walk_011", FigureMotion::Walk},
        {"walk_one_hand_RR", FigureMotion::Walk},
        {"walk_two_hand_upp", FigureMotion::Walk},
        {"idel_02", FigureMotion::Idle},
        {"idel_01", FigureMotion::Idle},
        {"idle", FigureMotion::Idle},
        {"idel", FigureMotion::Idle},
        {"stand_two_handdd", FigureMotion::Idle},
        {"sad_03", FigureMotion::Sad},
        {"angry_04", FigureMotion::Angry},
        {"angery", FigureMotion::Angry},
        {"happy_jump_05", FigureMotion::Happy},
        {"attention_06", FigureMotion::Attention},
        {"cutting with knif", FigureMotion::Cutting},
        {"fry_fry_fry", FigureMotion::Frying},
        {"fry_fry_fry2", FigureMotion::Frying},
        {"", FigureMotion::Idle},
        {"something new", FigureMotion::Idle},
    };
    for (const auto& c : cases) EXPECT_EQ(FigureArt::MotionOf(c.clip), c.motion) << c.clip;
}

TEST(FigureArt, MoodsShowOnTheFace) {
    const auto look = FigureArt::Look("customer2");
    EXPECT_EQ(FigureArt::Pose("sad_03", true, 1, look).face, "worried-face");
    EXPECT_EQ(FigureArt::Pose("angry_04", true, 1, look).face, "angry-face");
    EXPECT_EQ(FigureArt::Pose("happy_jump_05", false, 0.2, look).face, "beaming-face-with-smiling-eyes");
    EXPECT_EQ(FigureArt::Pose("idel_02", true, 1, look).face, look.calmFace);
    // A sad figure droops; an angry one shakes from side to side; a happy one leaves the ground.
    EXPECT_LT(FigureArt::Pose("sad_03", true, 1, look).squash, 1);
    // Two moments 0.07 apart have to give different shifts, otherwise the figure would seem to
    // stand still.
    EXPECT_NE(FigureArt::Pose("angry_04", true, 0.035, look).shift,
              FigureArt::Pose("angry_04", true, 0.105, look).shift);
    EXPECT_GT(FigureArt::Pose("happy_jump_05", false, 0.3, look).lift, 0.1f);
}

TEST(FigureArt, ClipsPlayedOnceSettle) {
    const auto look = FigureArt::Look("customer0");
    EXPECT_GT(FigureArt::Pose("happy_jump_05", false, 0.3, look).lift, 0);
    // At 0.3 past kOnceLength the clip played once has no lift left, while the looped one below is
    // off the ground at the same moment.
    EXPECT_EQ(FigureArt::Pose("happy_jump_05", false, FigureArt::kOnceLength + 0.3, look).lift, 0);
    EXPECT_GT(FigureArt::Pose("happy_jump_05", true, FigureArt::kOnceLength + 0.3, look).lift,
              0);  // a loop goes on
    EXPECT_GT(FigureArt::Pose("attention_06", false, 0.5, look).armFront, 120);
    EXPECT_LT(FigureArt::Pose("attention_06", false, FigureArt::kOnceLength + 0.1, look).armFront, 20);
}

TEST(FigureArt, TheWaitersClipsSayWhichHandsCarry) {
    struct Case {
        const char* clip;
        bool front, back;
    };
    // RR means the front hand carries, LL the back hand and two_hand both, whether the figure
    // walks or stands. Names without a hand part carry nothing.
    const Case cases[] = {{"walk_011", false, false},        {"idel_01", false, false},
                          {"walk_one_hand_RR", true, false}, {"stand_one_hand_RR", true, false},
                          {"walk_one_hand_LL", false, true}, {"stand_one_hand_LL", false, true},
                          {"walk_two_hand_upp", true, true}, {"stand_two_handdd", true, true}};
    const auto look = FigureArt::Look("waiter");
    for (const auto& c : cases) {
        const auto pose = FigureArt::Pose(c.clip, true, 0.4, look);
        EXPECT_EQ(pose.carryFront, c.front) << c.clip;
        EXPECT_EQ(pose.carryBack, c.back) << c.clip;
    }
}

TEST(FigureArt, EverySkinHasASteadyLookOfItsOwn) {
    EXPECT_EQ(FigureArt::Look("chef").hat, game::FigureHat::ChefHat);
    EXPECT_TRUE(FigureArt::Look("chef").apron);
    EXPECT_TRUE(FigureArt::Look("waiter").bowtie);
    EXPECT_EQ(FigureArt::Look("helper").hat, game::FigureHat::Cap);
    const auto a = FigureArt::Look("customer1"), b = FigureArt::Look("customer2");
    // Two customers may share a shirt or hair, but not both at once.
    EXPECT_FALSE(a.shirt == b.shirt && a.hair == b.hair);
    // Separate calls with the same name have to agree, so a figure does not change when its look
    // is asked for again.
    EXPECT_EQ(FigureArt::Look("someone").shirt, FigureArt::Look("someone").shirt);
}

}  // namespace
