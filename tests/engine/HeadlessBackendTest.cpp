/*
 * Checks the headless backend's clock, frame count and sound device, and what skeletons and
 * animators remember of the calls made to them. The clock tests compare differences from a first
 * reading, so they need no known start value. The sound device is also driven alone, through its
 * own Update, with no engine frame involved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HeadlessSceneFixture.h"
#include "engine/Audio.h"
#include "engine/Skeleton.h"

using namespace engine;

class HeadlessBackendTest : public HeadlessSceneFixture {};

TEST_F(HeadlessBackendTest, ClockFollowsEngineStepsAndManualAdvances) {
    double start = world.backend.RealSeconds();
    Step(0.25f, 4);
    EXPECT_NEAR(world.backend.RealSeconds() - start, 1.0, 1e-6);
    world.backend.Advance(0.5);
    EXPECT_NEAR(world.backend.RealSeconds() - start, 1.5, 1e-6);
    Engine::Get().RunFrame();  // the frame takes the advanced half second, which is on the clock already
    EXPECT_NEAR(world.backend.RealSeconds() - start, 1.5, 1e-6);
    Step(0.5f);
    EXPECT_NEAR(world.backend.RealSeconds() - start, 2.0, 1e-6);
}

TEST_F(HeadlessBackendTest, CountsPresentedFrames) {
    long long before = world.backend.framesPresented();
    Step(0.1f, 3);
    EXPECT_EQ(world.backend.framesPresented() - before, 3);
}

TEST_F(HeadlessBackendTest, SoundDeviceOnItsOwn) {
    HeadlessAudio audio;
    AudioClip clip;
    clip.name = "bell";
    clip.sampleRate = 100;
    clip.samples.assign(50, 0);  // no length given: half a second of samples
    int once = audio.Play(clip, 0.7f, false);
    int looped = audio.Play(clip, 1.0f, true);
    EXPECT_NE(once, 0);
    EXPECT_NE(once, looped);
    audio.Update(0.25f);
    EXPECT_NEAR(audio.PositionOf(once), 0.25f, 1e-6f);
    // Both voices are now at 0.5 s, the clip's full length: the single one ends, and the looped
    // one wraps round to 0.
    audio.Update(0.25f);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(looped));
    EXPECT_NEAR(audio.PositionOf(looped), 0.0f, 1e-6f);
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
    audio.Stop(12345);  // unknown voices are ignored
    // The voice has already ended, so pausing it has no effect and its volume reads as -1.
    audio.Pause(once);
    EXPECT_EQ(audio.VolumeOf(once), -1.0f);
    EXPECT_EQ(audio.PlayCount("bell"), 2);
}

TEST_F(HeadlessBackendTest, SkeletonAndAnimatorKeepWhatWasAskedAndWhen) {
    Node* cook = Make("cook");
    auto* skeleton = cook->AddComponent<Skeleton>();
    auto* animator = cook->AddComponent<Animator>();
    Step(0.5f);
    skeleton->PlayClip("walk", true, 1.5f);
    animator->Play("idle");
    double first = skeleton->clipStartTime();
    Time::timeScale = 0;
    Step(1.0f);  // the game clock stands: start times are game time
    skeleton->PlayClip("walk", false);
    // The second start falls in the same instant of game time as the first, although a real second
    // went by.
    EXPECT_DOUBLE_EQ(skeleton->clipStartTime(), first);
    Time::timeScale = 1;
    Step(0.5f);
    skeleton->PlayClip("walk", false, 1);  // again from the first frame
    animator->SetTrigger("happy");
    animator->SetBool("sad", true);
    EXPECT_GT(skeleton->clipStartTime(), first);
    EXPECT_EQ(skeleton->currentClip(), "walk");
    EXPECT_FALSE(skeleton->loop());
    // Repeats of the same clip are kept as separate entries.
    EXPECT_EQ(skeleton->history(), (std::vector<std::string>{"walk", "walk", "walk"}));
    // The trigger's name became the current state, in place of the idle asked for earlier.
    EXPECT_EQ(animator->currentState(), "happy");
    EXPECT_TRUE(animator->GetBool("sad"));
    EXPECT_FALSE(animator->GetBool("angry"));
    for (int i = 0; i < 500; ++i) skeleton->PlayClip("idle");
    // Old entries have to give way: 503 clips were asked for by now.
    EXPECT_EQ(skeleton->history().size(), Skeleton::kHistoryLimit);
}
