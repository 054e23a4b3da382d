/*
 * Connects the settings panel to the sound manager, the comfort settings and the language
 * preference. Start paints the controls from the stored state; after that each handler changes the
 * state and redraws its own control. Comfort changes go through ChangeComfort and language changes
 * through ApplyLanguage, which also keeps the system locales for later. Scene references may be
 * null, and a missing control is passed over.
 */
#include "services/SettingScript.h"

#include <functional>
#include <iterator>
#include <string>

#include "engine/Catalogue.h"
#include "platform/Browser.h"
#include "platform/BuildSettings.h"
#include "platform/GamesService.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "services/ComfortSettings.h"
#include "services/SoundManager.h"

namespace game {

namespace {

// The settings slider stands at the right end until the player first moves it.
constexpr float kSliderUntilSet = 1.0f;

// `off` has the same sense as the sound manager's isSoundOff and isMusicOff: true shows the off
// picture.
void ShowSwitch(engine::Image* button, bool off, const engine::Sprite& onSprite,
                const engine::Sprite& offSprite) {
    if (!button) return;
    button->sprite = off ? offSprite : onSprite;
    // A switch may carry a cross that says "off" over its picture.
    if (engine::Node* mark = button->node()->Find("offMark")) mark->SetActive(off);
}

// The list last given to ApplyLanguage, kept so that NextLanguage can pick again without asking
// for it. Being a local static, it is built on first use.
std::vector<std::string>& SystemLocales() {
    static std::vector<std::string> locales;
    return locales;
}

// The games service's name of a shipped language.
std::string ServiceLocale(const std::string& code) {
    if (code == "de") return "de_DE";
    if (code == "es") return "es_ES";
    if (code == "fr") return "fr_FR";
    if (code == "pt_BR") return "pt_BR";
    // English, and also the fallback for a code without a line above.
    return "en_US";
}

// The shipped language the preference names; empty when it names none.
std::string ChosenLanguage() {
    const std::string chosen = platform::PlayerPrefs::GetString(SettingScript::kLanguageKey);
    // A stored code that is no longer in the catalogue counts as no choice, so the game follows
    // the system instead.
    for (const auto& l : engine::Catalogue::Languages())
        if (chosen == l.code) return chosen;
    return {};
}

constexpr const char* kSystemLanguage = "SYSTEM LANGUAGE";

void ShowLanguage(engine::Text* text) {
    if (!text) return;
    const std::string chosen = ChosenLanguage();
    // The system label is a phrase to translate, but a language's own name must stay as it is.
    text->translate = chosen.empty();
    text->text = SettingScript::LanguageLabel();
}

void Say(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

// "0.75X" rather than "0.750000X".
std::string SpeedWord(float speed) {
    // std::to_string gives six decimals. 0.75 goes from "0.750000" to "0.75"; 1 goes from
    // "1.000000" to "1.", then loses the point and reads "1X". The point stops the loop, so zeros
    // before it stay.
    std::string s = std::to_string(speed);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s + "X";
}

}  // namespace

void SettingScript::ApplyLanguage(const std::vector<std::string>& systemLocales) {
    SystemLocales() = systemLocales;
    const std::string code = engine::Catalogue::Pick(ChosenLanguage(), systemLocales);
    // Skipped when the language is already set; the service's locale below is set either way.
    if (code != engine::Catalogue::language()) engine::Catalogue::SetLanguage(code);
    platform::GamesService::SetLocale(ServiceLocale(engine::Catalogue::language()));
    platform::Log::Info("Settings: language " + engine::Catalogue::language());
}

std::string SettingScript::LanguageLabel() {
    const std::string chosen = ChosenLanguage();
    for (const auto& l : engine::Catalogue::Languages())
        if (chosen == l.code) return l.name;
    return kSystemLanguage;
}

void SettingScript::NextLanguage() {
    // The catalogue must hold at least one language, since front() is read without a check.
    const auto& all = engine::Catalogue::Languages();
    const std::string chosen = ChosenLanguage();
    std::string next = all.front().code;  // after the system's comes the first language
    // With languages A, B and C, no choice leads to A, A to B, and C to the empty string, which
    // deletes the key and so returns to the system's language.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (chosen == all[i].code) next = i + 1 < all.size() ? all[i + 1].code : "";
    if (next.empty())
        platform::PlayerPrefs::DeleteKey(kLanguageKey);
    else
        platform::PlayerPrefs::SetString(kLanguageKey, next);
    // The stored list is passed back in, so ApplyLanguage assigns it to itself, which leaves a
    // vector unchanged. The preference must be written first, because ApplyLanguage reads it
    // again.
    ApplyLanguage(SystemLocales());
    ShowLanguage(languageText);
}

void SettingScript::ShowComfort() {
    const ComfortSettings& c = ComfortSettings::Current();
    Say(cuesText, "SHAPE CUES " + OnOff(c.cues));
    Say(motionText, "LESS MOTION " + OnOff(c.reducedMotion));
    Say(relaxedText, "RELAXED " + OnOff(c.relaxed));
    Say(speedText, "GAME SPEED " + SpeedWord(c.gameSpeed));
    static constexpr const char* kSizes[] = {"TEXT SIZE NORMAL", "TEXT SIZE LARGE", "TEXT SIZE LARGEST"};
    // Stops the build when a text scale is added without a label, as textSize indexes both arrays.
    static_assert(std::size(kSizes) == std::size(ComfortSettings::kTextScales));
    Say(textSizeText, kSizes[c.textSize]);
}

// Works on a copy and stores it in one go. ShowComfort then reads the current settings again, so
// the labels show what was stored and not the copy.
void SettingScript::ChangeComfort(const std::function<void(ComfortSettings&)>& change) {
    ComfortSettings c = ComfortSettings::Current();
    change(c);
    ComfortSettings::Set(c);
    ShowComfort();
}

void SettingScript::CuesOnOff() {
    ChangeComfort([](ComfortSettings& c) { c.cues = !c.cues; });
}

void SettingScript::ReducedMotionOnOff() {
    ChangeComfort([](ComfortSettings& c) { c.reducedMotion = !c.reducedMotion; });
}

void SettingScript::RelaxedOnOff() {
    ChangeComfort([](ComfortSettings& c) { c.relaxed = !c.relaxed; });
}

void SettingScript::NextGameSpeed() {
    ChangeComfort([](ComfortSettings& c) {
        const auto& speeds = ComfortSettings::kSpeeds;
        float next = speeds[0];
        // The last speed is left out of the loop, so it keeps the preset speeds[0] and wraps
        // round; a speed not in the table also goes there. The comparison is exact, which suits
        // values copied from the table itself.
        for (std::size_t i = 0; i + 1 < std::size(speeds); ++i)
            if (c.gameSpeed == speeds[i]) next = speeds[i + 1];
        c.gameSpeed = next;
    });
}

void SettingScript::NextTextSize() {
    ChangeComfort([](ComfortSettings& c) {
        // There are three sizes, so the index runs 0, 1, 2 and back to 0.
        c.textSize = (c.textSize + 1) % static_cast<int>(std::size(ComfortSettings::kTextScales));
    });
}

void SettingScript::Start() {
    ShowComfort();
    ShowLanguage(languageText);
    // Without a sound manager both switches are drawn as on.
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
    // The off picture means this press turns the sound on: SoundOnOff gets false and the on
    // picture is shown. Changing the sprite elsewhere would therefore change what the next press
    // does.
    const bool switchOn = soundBtn->sprite == soundOffSprite;
    sound->SoundOnOff(!switchOn);
    ShowSwitch(soundBtn, !switchOn, soundOnSprite, soundOffSprite);
}

void SettingScript::MusicOnOff() {
    auto* sound = SoundManager::Instance();
    // Without the manager or the button nothing changes, so the picture and the music cannot drift
    // apart here.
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
