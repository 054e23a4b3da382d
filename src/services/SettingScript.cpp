#include "services/SettingScript.h"

#include "platform/Browser.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "services/SoundManager.h"

namespace game {

namespace {

// The settings slider stands at the right end until the player first moves it.
constexpr float kSliderUntilSet = 1.0f;

void ShowSwitch(engine::Image* button, bool off, const engine::Sprite& onSprite,
                const engine::Sprite& offSprite) {
    if (!button) return;
    button->sprite = off ? offSprite : onSprite;
    // A switch may carry a cross that says "off" over its picture.
    if (engine::Node* mark = button->node()->Find("offMark")) mark->SetActive(off);
}

}  // namespace

void SettingScript::Start() {
    const SoundManager* sound = SoundManager::Instance();
    ShowSwitch(soundBtn, sound && sound->isSoundOff, soundOnSprite, soundOffSprite);
    ShowSwitch(musicBtn, sound && sound->isMusicOff, musicOnSprite, musicOffSprite);
    // Without notifying: opening the panel must not store the slider's position as a volume.
    if (musicSlider) musicSlider->SetValueWithoutNotify(SoundManager::StoredMusicVolume(kSliderUntilSet));
    if (soundSlider) soundSlider->SetValueWithoutNotify(SoundManager::StoredSoundVolume());
}

void SettingScript::SetSoundVolume(engine::Slider* slider) {
    if (auto* sound = SoundManager::Instance(); sound && slider) sound->SetGameSoundVolume(slider->value());
}

void SettingScript::SetMusicVolume(engine::Slider* slider) {
    if (auto* sound = SoundManager::Instance(); sound && slider) sound->SetGameMusicVolume(slider->value());
}

void SettingScript::SoundOnOff() {
    auto* sound = SoundManager::Instance();
    if (!sound || !soundBtn) return;
    const bool switchOn = soundBtn->sprite == soundOffSprite;
    sound->SoundOnOff(!switchOn);
    ShowSwitch(soundBtn, !switchOn, soundOnSprite, soundOffSprite);
}

void SettingScript::MusicOnOff() {
    auto* sound = SoundManager::Instance();
    if (!sound || !musicBtn) return;
    const bool switchOn = musicBtn->sprite == musicOffSprite;
    sound->MusicOnOff(!switchOn);
    ShowSwitch(musicBtn, !switchOn, musicOnSprite, musicOffSprite);
}

void SettingScript::PrivacyPolicyBtnClick() {
    platform::Browser::Open(platform::BuildSettings::Get().privacyPolicyAddress);
}

void SettingScript::OpenSettings() {}

}  // namespace game
