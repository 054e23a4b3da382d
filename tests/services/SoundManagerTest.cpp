// The sound service: stored volumes, the on/off switches, the music channel's tunes and the
// event channel's one sound at a time.
#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Scene.h"
#include "platform/PlayerPrefs.h"
#include "services/SoundFixture.h"
#include "services/SoundManager.h"

namespace services_test {
namespace {

using game::RestorentSoundMode;
using game::SoundManager;

// Empty on purpose: it gives the tests the suite name Sound, while SoundScene brings the scene and
// the helpers.
class Sound : public SoundScene {};

// One service start per row: first the stored keys, then the off switches, then the volumes the
// two channels must come up with.
TEST_F(Sound, StartsWithTheStoredVolumes) {
    struct Case {
        bool hasSound, hasMusic;
        float soundKey, musicKey;
        bool soundOff, musicOff;
        float expectEvent, expectMusic;
    };
    // With no keys stored the event channel starts at 1 and the music at 0.6. Stored values are
    // held to 0..1, so 7 becomes 1 and -2 becomes 0, and a channel switched off starts at 0
    // whatever its key says.
    const Case cases[] = {
        {false, false, 0, 0, false, false, 1.0f, 0.6f},  // first run
        {true, true, 0.3f, 0.8f, false, false, 0.3f, 0.8f},
        {true, true, 0.3f, 0.8f, true, false, 0.0f, 0.8f},
        {true, true, 0.3f, 0.8f, false, true, 0.3f, 0.0f},
        {true, true, 7.0f, -2.0f, false, false, 1.0f, 0.0f},  // an edited file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.soundKey << " " << c.musicKey << " " << c.soundOff << c.musicOff);
        // The fixture has already opened a world before the loop. Closing and reopening it gives
        // the row an empty preferences folder, so keys written by the row before cannot leak in.
        TearDown();
        SetUp();
        // The keys go in after SetUp and before Build, because the service has to find them when
        // it wakes up.
        if (c.hasSound) platform::PlayerPrefs::SetFloat("SoundVolume", c.soundKey);
        if (c.hasMusic) platform::PlayerPrefs::SetFloat("MusicVolume", c.musicKey);
        Build([&](SoundManager& s) {
            s.isSoundOff = c.soundOff;
            s.isMusicOff = c.musicOff;
        });
        EXPECT_FLOAT_EQ(EventVolume(), c.expectEvent);
        EXPECT_FLOAT_EQ(MusicVolume(), c.expectMusic);
        EXPECT_FALSE(sound->eventAudioSource->loop);
        // The static getter has to agree with the audio source, the off switch included.
        EXPECT_FLOAT_EQ(SoundManager::EventChannelVolume(), c.soundOff ? 0.0f : c.expectEvent);
    }
}

TEST_F(Sound, VolumesAreStoredAndApplyWhenTheChannelIsOn) {
    Build();
    // The argument means off: true silences the channel, false brings it back.
    sound->SoundOnOff(true);
    EXPECT_FLOAT_EQ(EventVolume(), 0);
    // A volume set while the channel is off is stored but not heard. Switching on must then apply
    // the new 0.3, not the volume from before.
    sound->SetGameSoundVolume(0.3f);
    EXPECT_FLOAT_EQ(EventVolume(), 0);
    // The fallback of 1 differs from 0.3, so a key that was not written fails here.
    EXPECT_FLOAT_EQ(platform::PlayerPrefs::GetFloat("SoundVolume", 1), 0.3f);
    sound->SoundOnOff(false);
    EXPECT_FLOAT_EQ(EventVolume(), 0.3f);

    sound->SetGameMusicVolume(0.45f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.45f);
    EXPECT_FLOAT_EQ(platform::PlayerPrefs::GetFloat("MusicVolume", 1), 0.45f);
    sound->MusicOnOff(true);
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    sound->MusicOnOff(false);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.45f);
}

TEST_F(Sound, TheSameTuneIsNotRestarted) {
    Build();
    sound->SetRestorentSound(RestorentSoundMode::Bg);
    // Asking again for the tune that is already on must leave its play count at 1.
    sound->SetRestorentSound(RestorentSoundMode::Bg);
    EXPECT_EQ(audio().PlayCount("bg1"), 1);
    EXPECT_TRUE(sound->bgAudioSource->loop);
    Step(60);  // looped: still on
    EXPECT_TRUE(audio().IsClipPlaying("bg1"));
}

TEST_F(Sound, TheWinTuneReplacesTheBackgroundAndPlaysOnce) {
    Build();
    sound->SetRestorentSound(RestorentSoundMode::Bg);
    sound->SetRestorentSound(RestorentSoundMode::Win);
    EXPECT_FALSE(audio().IsClipPlaying("bg1"));
    EXPECT_TRUE(audio().IsClipPlaying("win1"));
    EXPECT_FALSE(sound->bgAudioSource->loop);
    // Four seconds outlast the win clip; without the loop flag it has to end by itself after a
    // single play.
    Step(4);
    EXPECT_FALSE(audio().IsClipPlaying("win1"));
    EXPECT_EQ(audio().PlayCount("win1"), 1);
}

TEST_F(Sound, ARestaurantWithoutAFailTuneKeepsTheMusic) {
    game::GameManager::Instance()->CurrentRestorent = 2;
    Build();
    sound->SetRestorentSound(RestorentSoundMode::Bg);
    // Restaurant 2 has a background and a win tune here but no fail tune, so the request must
    // leave bg2 playing.
    sound->SetRestorentSound(RestorentSoundMode::Fail);
    EXPECT_TRUE(audio().IsClipPlaying("bg2"));
    game::GameManager::Instance()->CurrentRestorent = 4;  // no tunes at all
    // The restaurant was changed under the running service. The request must go by 4, since one
    // still going by 2 would put win2 in place of bg2.
    sound->SetRestorentSound(RestorentSoundMode::Win);
    EXPECT_TRUE(audio().IsClipPlaying("bg2"));
}

TEST_F(Sound, TheMapTuneLoops) {
    Build();
    sound->SetMapSelectionSound();
    sound->SetMapSelectionSound();
    EXPECT_EQ(audio().PlayCount("map"), 1);
    EXPECT_TRUE(sound->bgAudioSource->loop);
}

TEST_F(Sound, OneEventSoundAtATime) {
    Build();
    sound->SetEventSound(sound->eventSounds.buttonClick, false);
    // The second sound takes over the channel, so the click is cut off.
    sound->SetEventSound(sound->eventSounds.coinsAddSound, false);
    EXPECT_FALSE(audio().IsClipPlaying("buttonClick"));
    EXPECT_TRUE(audio().IsClipPlaying("coinsAddSound"));
    // The same clip asked for while it still plays is not restarted, so the count stays at 1.
    sound->SetEventSound(sound->eventSounds.coinsAddSound, false);
    EXPECT_EQ(audio().PlayCount("coinsAddSound"), 1);
    Step(1.25f);
    sound->SetEventSound(sound->eventSounds.coinsAddSound, false);  // ended: plays again
    EXPECT_EQ(audio().PlayCount("coinsAddSound"), 2);
    sound->SetEventSound(sound->eventSounds.gemsAddSound, false);  // no clip in this build
    EXPECT_TRUE(audio().IsClipPlaying("coinsAddSound"));
}

TEST_F(Sound, PanelsPlayThePopUpSound) {
    Build();
    engine::Node* panel = sound->node()->scene()->root()->CreateChild("panel");
    panel->CreateChild("content");
    // The panel starts switched off, so the first call really opens it and the second closes it;
    // both must sound.
    panel->SetActive(false);
    engine::PanelAnimationHandler::PanelOnOff(panel, true, 0);
    EXPECT_EQ(audio().PlayCount("popUpSound"), 1);
    Step(1);
    engine::PanelAnimationHandler::PanelOnOff(panel, false, 0);
    EXPECT_EQ(audio().PlayCount("popUpSound"), 2);
}

TEST_F(Sound, TheFirstServiceStaysAcrossScenesAndADuplicateRemovesItself) {
    Build();
    SoundManager* first = sound;
    engine::SceneManager::Register("Other", [](engine::Scene& scene) {
        engine::Node* n = scene.root()->CreateChild("SoundManager");
        // The second service gets two audio sources of its own, so it is as complete as the first
        // and being a duplicate is the reason for its removal.
        auto* dup = n->AddComponent<SoundManager>();
        dup->bgAudioSource = n->CreateChild("music")->AddComponent<engine::AudioSource>();
        dup->eventAudioSource = n->CreateChild("events")->AddComponent<engine::AudioSource>();
    });
    engine::SceneManager::LoadScene("Other");
    // A frame runs before the counting, to give the duplicate time to go.
    Step(kFrame);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<SoundManager>().size(), 1u);
    // The surviving service must still have a working event channel after its first scene was
    // replaced.
    sound->SetEventSound(click, false);
    EXPECT_TRUE(audio().IsClipPlaying("buttonClick"));
}

TEST_F(Sound, AGoneServiceIsNeverHandedOut) {
    Build();
    // The reset takes the service away, so from here on the test asks the static accessor and
    // leaves the fixture's pointer alone.
    engine::Engine::Get().Reset();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    // The hook may be empty or still set; when it is set, calling it must play nothing and not
    // reach for the service that is gone.
    if (engine::PanelAnimationHandler::popUpSound) engine::PanelAnimationHandler::popUpSound();
    EXPECT_EQ(audio().PlayCount("popUpSound"), 0);
}

}  // namespace
}  // namespace services_test
