#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class MapSelectionScript;
struct ComfortSettings;

// The settings panel: sound and music switches, their volume sliders, the comfort switches and the
// privacy-policy link.
class SettingScript : public engine::Component {
public:
    // Scene references.
    MapSelectionScript* mSS = nullptr;  // not used
    engine::Image* soundBtn = nullptr;
    engine::Image* musicBtn = nullptr;
    engine::Slider* soundSlider = nullptr;  // 0 to 1
    engine::Slider* musicSlider = nullptr;  // 0 to 1
    engine::Sprite soundOnSprite, soundOffSprite, musicOnSprite, musicOffSprite;
    // The comfort switches' labels, which say the state in words.
    engine::Text* cuesText = nullptr;
    engine::Text* motionText = nullptr;
    engine::Text* relaxedText = nullptr;
    engine::Text* speedText = nullptr;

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
    void OpenSettings();

private:
    void ShowComfort();
    void ChangeComfort(const std::function<void(ComfortSettings&)>& change);
};

}  // namespace game
