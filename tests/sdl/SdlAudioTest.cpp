#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "SdlFixture.h"
#include "art/ArtCatalogue.h"
#include "art/SoundArt.h"
#include "art/Sounds.h"
#include "backend/sdl/SdlAudio.h"
#include "engine/Audio.h"

namespace {

// Run with SDL_AUDIODRIVER=dummy: a device without a sound card.
class SdlAudioTest : public ::testing::Test {
protected:
    engine::SdlAudio audio;
    // Sounds shares a clip only while someone holds it: the test does.
    const engine::AudioClip& Clip(const char* name) { return *held.emplace_back(game::Sounds::Get(name)); }
    std::vector<engine::AudioClipPtr> held;
};

TEST_F(SdlAudioTest, OpensEvenWithoutASoundCard) {
    EXPECT_TRUE(audio.open()) << SDL_GetError();
    EXPECT_GT(audio.deviceRate(), 0);
}

TEST_F(SdlAudioTest, AVoicePlaysForItsClipsLength) {
    const auto& clip = Clip("coinsAddSound");  // 0.5 s
    const int voice = audio.Play(clip, 1, false);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Update(0.3f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // 0.3 + 0.25 makes 0.55 s, just past the clip's 0.5 s, and the finished voice must also give
    // its channel back.
    audio.Update(0.25f);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.channelsInUse(), 0);
}

TEST_F(SdlAudioTest, LoopsPausesAndStops) {
    const int music = audio.Play(Clip("bg_restorent1"), 0.6f, true);
    const int effect = audio.Play(Clip("popUpSound"), 1, false);
    audio.Update(20);  // longer than the tune: a loop goes on
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(effect));

    const int bell = audio.Play(Clip("custmerArrive"), 1, false);  // 1.1 s
    audio.SetPausedAll(true);
    audio.Update(5);  // a global pause holds every voice where it is
    EXPECT_TRUE(audio.IsPlaying(bell));
    audio.SetPausedAll(false);
    // Only this half second counts against the bell's 1.1 s. Had the 5 s of pause counted too, the
    // voice would have ended.
    audio.Update(0.5f);
    EXPECT_TRUE(audio.IsPlaying(bell));

    audio.Pause(music);
    // A voice paused on its own reports that it is not playing, unlike one held by SetPausedAll,
    // which still does.
    EXPECT_FALSE(audio.IsPlaying(music));
    audio.Resume(music);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.SetVolume(music, 0.2f);
    EXPECT_FLOAT_EQ(audio.VolumeOf(music), 0.2f);
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

TEST_F(SdlAudioTest, SamplesGoWithTheSceneAfterTheOneThatPlayedThem) {
    engine::AudioClip catalogue;  // a name and a length only, as scenes hand them
    catalogue.name = "bg_restorent3";
    catalogue.length = game::Sounds::Length(catalogue.name);
    const int music = audio.Play(catalogue, 1, true);
    catalogue.name = "popUpSound";
    catalogue.length = game::Sounds::Length(catalogue.name);
    audio.Play(catalogue, 1, false);
    audio.Update(1);
    const std::size_t both = audio.chunkBytes();
    EXPECT_GT(both, 0u);
    audio.SceneChanged();  // the scene that played them has just gone: a loading scene may still need them
    EXPECT_EQ(audio.chunkBytes(), both);
    audio.SceneChanged();
    EXPECT_LT(audio.chunkBytes(), both);  // the effect went, the playing tune stays
    EXPECT_GT(audio.chunkBytes(), 0u);
    audio.Stop(music);
    audio.SceneChanged();
    EXPECT_EQ(audio.chunkBytes(), 0u);
}

// A scene's sounds are made while it loads; once the device has let go of them, a later load of the
// scene makes them again instead of the first play.
TEST_F(SdlAudioTest, ASceneLoadedAgainMakesItsSoundsAgainOnceTheyWent) {
    int made = 0;
    game::ArtCatalogue::SetPreparers(nullptr, [&](const engine::AudioClip& c) {
        ++made;
        audio.Prepare(c);
    });
    game::ArtCatalogue::SetClipHolder([this](const engine::AudioClip& c) { return audio.Holds(c); });
    const engine::AudioClipPtr clip = game::SoundArt::Clip("win_restorent2");
    EXPECT_FALSE(game::ArtCatalogue::IsPrepared(clip));
    game::ArtCatalogue::PrepareClip(clip);
    EXPECT_TRUE(audio.Holds(*clip));
    const std::size_t bytes = audio.chunkBytes();
    audio.SceneChanged();                   // into the scene it was made for
    game::ArtCatalogue::PrepareClip(clip);  // ready already: nothing made twice
    EXPECT_EQ(audio.chunkBytes(), bytes);
    audio.SceneChanged();
    audio.SceneChanged();  // that scene has gone, and the one after it
    EXPECT_FALSE(audio.Holds(*clip));
    EXPECT_FALSE(game::ArtCatalogue::IsPrepared(clip));
    game::ArtCatalogue::PrepareClip(clip);  // the scene loaded again
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(audio.Holds(*clip));
    EXPECT_TRUE(game::ArtCatalogue::IsPrepared(clip));
    game::ArtCatalogue::SetClipHolder(nullptr);
    game::ArtCatalogue::SetPreparers(nullptr, nullptr);
}

TEST_F(SdlAudioTest, MoreVoicesThanChannelsAllPlay) {
    std::vector<int> voices;
    for (int i = 0; i < 80; ++i) voices.push_back(audio.Play(Clip("sizzle"), 0.5f, false));
    for (int v : voices) EXPECT_TRUE(audio.IsPlaying(v));
    // No Update runs in between, so none of the 80 can have ended, and no new voice may take the
    // channel of an earlier one.
    EXPECT_EQ(audio.channelsInUse(), 80);
}

TEST_F(SdlAudioTest, CatalogueClipsPlayTheirSynthesizedSamples) {
    auto light = game::SoundArt::Clip("cookDone");
    ASSERT_TRUE(light->samples.empty());
    audio.Prepare(*light);
    const int voice = audio.Play(*light, 1, false);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.channelsInUse(), 1);  // it got a mixer channel: there were samples to play
    audio.Update(light->length + 0.01f);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

// The voice's end comes from the clip's length alone: 0.4 s is over after an update of 0.5 s,
// though there is nothing to hear.
TEST_F(SdlAudioTest, ClipsWithoutSamplesStillKeepTime) {
    engine::AudioClip clip;
    clip.name = "silent";
    clip.length = 0.4f;
    const int voice = audio.Play(clip, 1, false);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Update(0.5f);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

// The engine's audio sources play through the window backend's device.
class WindowAudioTest : public SdlFixture {};

TEST_F(WindowAudioTest, AudioSourcesPlayThroughTheMixer) {
    auto* source = root()->CreateChild("voice")->AddComponent<engine::AudioSource>();
    source->clip = game::SoundArt::Clip("ItemBuySound");
    // A frame of zero length lets the new source join the running scene before Play, without using
    // up any playing time.
    engine::Engine::Get().Step(0);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend->sdlAudio().channelsInUse(), 1);
    engine::AudioListener::SetPause(true);  // the pause panel
    // 120 steps of 1/60 s are two seconds under pause. The 60 steps after it give one second of
    // real playing, so the clip has to be shorter than that for the last check to hold.
    for (int i = 0; i < 120; ++i) engine::Engine::Get().Step(1.0f / 60);
    EXPECT_TRUE(source->isPlaying());
    engine::AudioListener::SetPause(false);
    for (int i = 0; i < 60; ++i) engine::Engine::Get().Step(1.0f / 60);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
