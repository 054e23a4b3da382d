#include "services/SoundManager.h"

namespace game {

SoundManager* SoundManager::_instance = nullptr;

SoundManager* SoundManager::Instance() { return _instance; }
void SoundManager::SetRestorentSound(RestorentSoundMode) {}
void SoundManager::SetMapSelectionSound() {}
void SoundManager::SetEventSound(const engine::AudioClipPtr&, bool) {}
void SoundManager::SoundOnOff(bool) {}
void SoundManager::MusicOnOff(bool) {}
void SoundManager::SetGameSoundVolume(float) {}
void SoundManager::SetGameMusicVolume(float) {}
void SoundManager::SetAudioOnStart() {}
float SoundManager::StoredSoundVolume() { return 1; }
float SoundManager::StoredMusicVolume(float fallback) { return fallback; }
float SoundManager::EventChannelVolume() { return 1; }
void SoundManager::Awake() {}
void SoundManager::OnDestroy() {}
void SoundManager::PlayMusic(const engine::AudioClipPtr&, bool) {}

}  // namespace game
