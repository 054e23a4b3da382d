#pragma once
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

class MapSelectionScript;

// The settings panel of the world map: sound and music switches, their volume sliders and the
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

    void Start() override;

    // Button and slider handlers. The button's picture is the state the switch reads.
    void SoundOnOff();
    void MusicOnOff();
    void SetSoundVolume(engine::Slider* slider);
    void SetMusicVolume(engine::Slider* slider);
    void PrivacyPolicyBtnClick();
    void OpenSettings();
};

}  // namespace game
