/*
 * Plays short clips through audio sources and checks when they end and how loud they are, against
 * a headless device that records each start. Tests put sources on nodes, drive the engine in fixed
 * frames, and read the outcome both from the source and from the device. Sound follows real time,
 * so frames times frame length gives the place in a clip, less any time spent paused. The device's
 * record keeps the order of the starts, so tests index it by their own order of calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessSceneFixture.h"
#include "engine/Audio.h"

using namespace engine;

using testutil::Clip;

class AudioSourceTest : public HeadlessSceneFixture {
protected:
    HeadlessAudio& device() { return audio(); }
    AudioSource* MakeSource(AudioClipPtr clip, bool loop = false) {
        auto* s = Make("speaker")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfRealTime) {
    struct Case {
        std::string name;
        float length;
        bool loop;
        float after;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"half way", 1.0f, false, 0.5f, true},
        {"at its end", 1.0f, false, 1.0f, false},
        {"0.3 s clip in three 0.1 s frames", 0.3f, false, 0.3f, false},
        {"looping", 1.0f, true, 5.5f, true},
        {"empty clip", 0.0f, false, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = MakeSource(Clip("coin", c.length), c.loop);
        s->Play();
        // The slack absorbs float error in the running sum: a 0.3 s row must take exactly three
        // steps (t = 0, 0.1, 0.2) and not a fourth. A row with zero time takes none, so an empty
        // clip has to report its end straight after Play.
        for (float t = 0; t < c.after - 1e-4f; t += 0.1f) Step(0.1f);
        EXPECT_EQ(s->isPlaying(), c.playing);
        s->node()->Destroy();
        Step(0.001f);
    }
}

TEST_F(AudioSourceTest, GameClockStoppedDoesNotHoldSound) {
    AudioSource* s = MakeSource(Clip("music", 0.5f));
    s->Play();
    Time::timeScale = 0;
    // Six frames are 0.6 s of real time, longer than the 0.5 s clip, while game time does not move
    // at all.
    Step(0.1f, 6);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseStopsTheClockOfEveryVoice) {
    AudioSource* a = MakeSource(Clip("a", 1.0f));
    AudioSource* b = MakeSource(Clip("b", 1.0f), true);
    a->Play();
    b->Play();
    Step(0.1f, 5);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(device().pausedAll());
    // These 2 s must not count. Clip a stands at 0.5 s, reaches 0.9 s four frames after the pause
    // is lifted, and ends with the fifth.
    Step(0.1f, 20);
    EXPECT_TRUE(a->isPlaying());  // held, not ended
    AudioListener::SetPause(false);
    Step(0.1f, 4);
    EXPECT_TRUE(a->isPlaying());
    Step(0.1f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnPauseHoldThePlace) {
    AudioSource* s = MakeSource(Clip("a", 1.0f));
    s->Play();
    Step(0.1f, 3);
    s->Pause();
    // Unlike the global pause, a source's own pause makes isPlaying false.
    EXPECT_FALSE(s->isPlaying());
    Step(0.1f, 20);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Step(0.1f, 6);
    EXPECT_TRUE(s->isPlaying());
    Step(0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, RecordsClipsAndVolumes) {
    AudioSource* s = MakeSource(Clip("theme", 2.0f), true);
    s->volume = 0.5f;
    s->Play();
    AudioClipPtr pop = Clip("popUp", 0.2f);
    s->PlayOneShot(pop, 0.5f);
    EXPECT_EQ(s->clip->name, "theme");  // a one-shot leaves the clip alone
    // Reaches the voice that is already sounding. Its record keeps the 0.5 it started with, so the
    // new 0.8 has to be read through VolumeOf.
    s->SetVolume(0.8f);
    s->mute = true;
    s->PlayOneShot(pop);
    ASSERT_EQ(device().played().size(), 3u);
    EXPECT_EQ(device().played()[0].clip, "theme");
    EXPECT_FLOAT_EQ(device().played()[0].volume, 0.5f);
    EXPECT_TRUE(device().played()[0].loop);
    EXPECT_EQ(device().played()[1].clip, "popUp");
    // A one-shot's scale multiplies the source's volume: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(device().played()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(device().played()[2].volume, 0.0f);  // muted
    EXPECT_FLOAT_EQ(device().VolumeOf(device().played()[0].voice), 0.8f);
    EXPECT_EQ(device().PlayCount("popUp"), 2);
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndStopEndsEveryVoice) {
    AudioSource* s = MakeSource(Clip("a", 1.0f));
    s->Play();
    Step(0.1f, 8);
    // Without a restart the 1 s clip would be over by the next check, 1.6 s after the first Play.
    s->Play();
    Step(0.1f, 8);
    EXPECT_TRUE(s->isPlaying());
    s->PlayOneShot(Clip("b", 1.0f));
    EXPECT_EQ(device().playingCount(), 2);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(device().playingCount(), 0);
}

TEST_F(AudioSourceTest, StopsWhenSwitchedOffOrDestroyed) {
    AudioSource* off = MakeSource(Clip("a", 5.0f), true);
    AudioSource* gone = MakeSource(Clip("b", 5.0f), true);
    off->Play();
    gone->Play();
    EXPECT_EQ(device().playingCount(), 2);
    off->node()->SetActive(false);
    EXPECT_FALSE(device().IsClipPlaying("a"));
    gone->node()->Destroy();
    Step(0.01f);
    EXPECT_EQ(device().playingCount(), 0);
    off->Play();  // a switched-off source does not play
    EXPECT_EQ(device().playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheScene) {
    SceneManager::Register("Music", [](Scene& scene) {
        auto* s = scene.root()->CreateChild("music")->AddComponent<AudioSource>();
        s->clip = Clip("theme", 3.0f);
        // Set after AddComponent has returned, so the source has to read the flag later than its
        // own creation.
        s->playOnAwake = true;
        scene.root()->CreateChild("quiet")->AddComponent<AudioSource>()->clip = Clip("other", 3.0f);
    });
    SceneManager::LoadScene("Music");
    Step(0.01f);
    EXPECT_TRUE(device().IsClipPlaying("theme"));
    EXPECT_FALSE(device().IsClipPlaying("other"));
}

TEST_F(AudioSourceTest, WithoutASoundDeviceNothingPlaysAndNothingBreaks) {
    AudioSource* s = MakeSource(Clip("a", 1.0f));
    Engine::Get().SetBackend(nullptr);
    s->Play();
    s->PlayOneShot(Clip("b", 1.0f));
    s->SetVolume(0.3f);
    s->Pause();
    s->UnPause();
    AudioListener::SetPause(true);
    EXPECT_FALSE(s->isPlaying());
    s->Stop();
    AudioListener::SetPause(false);
    // Put back so that the fixture gets the engine as it set it up.
    Engine::Get().SetBackend(&world.backend);
    EXPECT_TRUE(device().played().empty());
}
