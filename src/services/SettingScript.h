#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class MapSelectionScript;
struct ComfortSettings;

// The settings panel: sound and music switches, their volume sliders, the language, the comfort
// switches and the privacy-policy link.
class SettingScript : public engine::Component {
public:
    // Scene references.
    MapSelectionScript* mSS = nullptr;  // not used
    engine::Image* soundBtn = nullptr;
    engine::Image* musicBtn = nullptr;
    engine::Slider* soundSlider = nullptr;  // 0 to 1
    engine::Slider* musicSlider = nullptr;  // 0 to 1
    engine::Sprite soundOnSprite, soundOffSprite, musicOnSprite, musicOffSprite;
    engine::Text* languageText = nullptr;  // the chosen language's own name
    // The comfort switches' labels, which say the state in words.
    engine::Text* cuesText = nullptr;
    engine::Text* motionText = nullptr;
    engine::Text* relaxedText = nullptr;
    engine::Text* speedText = nullptr;
    engine::Text* textSizeText = nullptr;

    void Start() override;

    // Button and slider handlers. The button's picture is the state the switch reads.
    void SoundOnOff();
    void MusicOnOff();
    void SetSoundVolume(engine::Slider* slider);
    void SetMusicVolume(engine::Slider* slider);
    void PrivacyPolicyBtnClick();
    // Comfort switches: each flips (or steps) one choice, stores it and relabels its button.
    void CuesOnOff();
    void ReducedMotionOnOff();
    void RelaxedOnOff();
    void NextGameSpeed();
    void NextTextSize();
    void OpenSettings();
    // The next shipped language, or the system's after the last; kept in the preferences.
    void NextLanguage();

    // The preference of the player's language: a shipped code, or absent to follow the system.
    static constexpr const char* kLanguageKey = "Language";
    // Shows the language the preference names, else the first of `systemLocales` the game speaks,
    // else English; the games service speaks it too.
    static void ApplyLanguage(const std::vector<std::string>& systemLocales);
    // What the language button says: the chosen language's name, or "SYSTEM" when none is chosen.
    static std::string LanguageLabel();

private:
    void ShowComfort();
    void ChangeComfort(const std::function<void(ComfortSettings&)>& change);
};

}  // namespace game
