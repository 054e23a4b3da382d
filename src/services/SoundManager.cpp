/*
 * Plays music and short event sounds on two separate audio channels and keeps their volumes in
 * step with the stored settings and the on/off switches. Other code reaches the registered
 * instance through Instance() and hands clips to SetEventSound; music goes through PlayMusic,
 * chosen by restaurant and result or for the map. The switches mute a channel by setting its
 * volume to 0 and leave the stored volume untouched, so switching on again brings back the
 * player's own level. The instance also lends its pop-up sound to PanelAnimationHandler and takes
 * that hook back when it is destroyed.
 */
#include "services/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "data/GameConstants.h"
#include "data/GameManager.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace game {

engine::Singleton<SoundManager> SoundManager::_instance;

namespace {

// A stored volume outside 0..1 (an edited preferences file) is brought back into range.
float VolumeFromPrefs(std::string_view key, float fallback) {
    const float v = platform::PlayerPrefs::GetFloat(key, fallback);
    // std::clamp would let NaN through, because comparisons with it are false, so it is caught
    // first; an infinity also gives the fallback instead of 0 or 1.
    if (!std::isfinite(v)) {
        platform::Log::Warning("SoundManager: stored " + std::string(key) +
                               " is not a number; using the default");
        return fallback;
    }
    return std::clamp(v, 0.0f, 1.0f);
}

void SetChannelVolume(engine::AudioSource* channel, float volume) {
    if (channel) channel->SetVolume(volume);
}

void PlayPopUpSound() {
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.popUpSound, false);
}

}  // namespace

SoundManager* SoundManager::Instance() {
    if (SoundManager* kept = _instance.Get()) return kept;
    SoundManager* found = _instance.GetOrFind();
    // A service found here may not have run Awake yet, so the pop-up hook is set here as well.
    if (found) engine::PanelAnimationHandler::popUpSound = PlayPopUpSound;
    return found;
}

void SoundManager::Awake() {
    // An instance the singleton turns down leaves the hook and the channels alone.
    if (!_instance.Register(this)) return;
    engine::PanelAnimationHandler::popUpSound = PlayPopUpSound;
    if (eventAudioSource) eventAudioSource->loop = false;
    SetAudioOnStart();
}

void SoundManager::OnDestroy() {
    // Only the registered instance clears the hook; a spare one going away must not silence the
    // pop-ups.
    if (!_instance.Is(this)) return;
    _instance.Unregister(this);
    engine::PanelAnimationHandler::popUpSound = nullptr;
}

float SoundManager::StoredSoundVolume() { return VolumeFromPrefs(GameConstants::soundVolume, 1.0f); }

float SoundManager::StoredMusicVolume(float fallback) {
    return VolumeFromPrefs(GameConstants::musicVolume, fallback);
}

float SoundManager::EventChannelVolume() {
    const SoundManager* sound = Instance();
    if (sound && sound->isSoundOff) return 0;
    return StoredSoundVolume();
}

void SoundManager::SetAudioOnStart() {
    SetChannelVolume(bgAudioSource, isMusicOff ? 0.0f : StoredMusicVolume(kMusicVolumeUntilSet));
    SetChannelVolume(eventAudioSource, isSoundOff ? 0.0f : StoredSoundVolume());
}

void SoundManager::SetRestorentSound(RestorentSoundMode rSM) {
    // CurrentRestorent counts from 1: restaurant 3 uses element 2, while 0 or a number past the
    // list leaves the present music playing.
    const int r = GameManager::Instance()->CurrentRestorent - 1;
    if (r < 0 || r >= static_cast<int>(restorentSounds.size())) {
        platform::Log::Warning("SoundManager: no tunes for restaurant " + std::to_string(r + 1));
        return;
    }
    const RestorentSounds& tunes = restorentSounds[r];
    switch (rSM) {
        case RestorentSoundMode::Bg:
            PlayMusic(tunes.BgSound, true);
            break;
        case RestorentSoundMode::Win:
            PlayMusic(tunes.WinSound, false);
            break;
        case RestorentSoundMode::Fail:
            PlayMusic(tunes.FailSound, false);
            break;
    }
}

void SoundManager::SetMapSelectionSound() { PlayMusic(MapSelectionBgSound, true); }

// The tune already playing is not restarted.
void SoundManager::PlayMusic(const engine::AudioClipPtr& clip, bool loop) {
    if (!clip || !bgAudioSource) return;
    // A win or fail tune that has run out no longer counts as playing, so the same clip can start
    // again.
    if (bgAudioSource->clip == clip && bgAudioSource->isPlaying()) return;
    bgAudioSource->clip = clip;
    bgAudioSource->loop = loop;
    bgAudioSource->Play();
}

// One event sound at a time: a new one cuts the last, the same one is not restarted.
void SoundManager::SetEventSound(const engine::AudioClipPtr& clip, bool loop) {
    if (!clip || !eventAudioSource) return;
    if (eventAudioSource->isPlaying() && eventAudioSource->clip == clip) return;
    eventAudioSource->clip = clip;
    eventAudioSource->loop = loop;
    eventAudioSource->Play();
}

void SoundManager::SoundOnOff(bool off) {
    isSoundOff = off;
    SetChannelVolume(eventAudioSource, off ? 0.0f : StoredSoundVolume());
}

void SoundManager::MusicOnOff(bool off) {
    isMusicOff = off;
    SetChannelVolume(bgAudioSource, off ? 0.0f : StoredMusicVolume(kMusicVolumeUntilSet));
}

void SoundManager::SetGameSoundVolume(float vol) {
    // Stored even while sound is off, so that SoundOnOff(false) finds the new value.
    platform::PlayerPrefs::SetFloat(GameConstants::soundVolume, vol);
    if (!isSoundOff) SetChannelVolume(eventAudioSource, vol);
}

void SoundManager::SetGameMusicVolume(float vol) {
    platform::PlayerPrefs::SetFloat(GameConstants::musicVolume, vol);
    if (!isMusicOff) SetChannelVolume(bgAudioSource, vol);
}

}  // namespace game
