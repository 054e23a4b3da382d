#pragma once
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace game {

// The tunes of one restaurant.
struct RestorentSounds {
    engine::AudioClipPtr BgSound;    // background music, looped
    engine::AudioClipPtr WinSound;   // played once
    engine::AudioClipPtr FailSound;  // played once
};

enum class RestorentSoundMode : int { Bg = 0, Win = 1, Fail = 2 };

// Every short sound of the game; other components play them with SetEventSound(clip, false).
struct EventSounds {
    engine::AudioClipPtr buttonClick;
    engine::AudioClipPtr spiningSound;
    engine::AudioClipPtr spiningStopSound;
    engine::AudioClipPtr popUpSound;
    engine::AudioClipPtr itemClickSound;
    engine::AudioClipPtr ItemBuySound;
    engine::AudioClipPtr coinsAddSound;
    engine::AudioClipPtr gemsAddSound;
    engine::AudioClipPtr NoResourcesSound;
    engine::AudioClipPtr sparkelsSound;
    engine::AudioClipPtr starsAddSound;
    engine::AudioClipPtr starsShowSound;
    engine::AudioClipPtr addSupplies;
    engine::AudioClipPtr useSupplies;
    engine::AudioClipPtr IncreaseXP;
    engine::AudioClipPtr Happy;
};

// The game's one sound service: a music channel, an event channel and the player's settings.
// Created in the first scene and kept for the whole run.
class SoundManager : public engine::Component {
public:
    // Scene values.
    std::vector<RestorentSounds> restorentSounds;  // element r-1: restaurant r
    EventSounds eventSounds;
    engine::AudioClipPtr MapSelectionBgSound;
    engine::AudioSource* bgAudioSource = nullptr;     // music channel
    engine::AudioSource* eventAudioSource = nullptr;  // event channel
    // Starting values of the switches; not stored, so every start of the app begins with these.
    bool isSoundOff = false;
    bool isMusicOff = false;

    // The registered service; if none is registered yet, the one in the loaded scenes (then kept).
    static SoundManager* Instance();

    void SetRestorentSound(RestorentSoundMode rSM);
    void SetMapSelectionSound();
    void SetEventSound(const engine::AudioClipPtr& clip, bool loop);
    void SoundOnOff(bool isSoundOff);
    void MusicOnOff(bool isMusicOff);
    void SetGameSoundVolume(float vol);
    void SetGameMusicVolume(float vol);
    void SetAudioOnStart();

    // Stored volumes, 0 to 1. Music plays at 0.6 until the player first moves its slider, while
    // the slider itself then stands at 1.
    static float StoredSoundVolume();                // "SoundVolume", default 1
    static float StoredMusicVolume(float fallback);  // "MusicVolume"
    static constexpr float kMusicVolumeUntilSet = 0.6f;
    // The volume a component's own sound channel starts with: 0 while sound is off, else the
    // stored sound volume.
    static float EventChannelVolume();

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Singleton<SoundManager> _instance;
    void PlayMusic(const engine::AudioClipPtr& clip, bool loop);
};

}  // namespace game
