/*
 * Assembles the settings panel and connects its controls to the SettingScript placed on the panel
 * node. While building, sprites, sliders and texts are stored in the script's fields; afterwards
 * each switch or slider move calls back into one of its methods. Two local lambdas make the icon
 * switches and the worded switches, so the wiring is the same within each group. The panel comes
 * back switched off and is shown through OpenSettingsPanel.
 */
#include "scenes/SettingsPanel.h"

#include <string>

#include "art/Art.h"
#include "data/SaveTransfer.h"
#include "engine/Node.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/SavePanel.h"
#include "scenes/SceneKit.h"
#include "services/CheckDialougeOnScript.h"
#include "services/SettingScript.h"

namespace game {
namespace {

using engine::Node;

// The slider sits on the track's own node, with the fill and then the handle as its children; this
// order draws the handle over the fill.
engine::Slider* VolumeSlider(Node* box, const std::string& name, float y) {
    Node* n = kit::Child(box, name, {120, y}, {480, 40});
    auto* track = n->AddComponent<engine::Image>();
    track->sprite = Art::Shape("barBack", n->size);
    track->color = palette::kBarBack;
    auto* slider = n->AddComponent<engine::Slider>();
    // The part up to the handle in colour, so the volume reads at a glance.
    slider->fillRect = kit::FillBar(n, "fill", Art::Shape("barFill", n->size), 1);
    slider->fillRect->color = palette::kButtonGreen;
    // At 56 the knob stands out 8 above and below the 40 high track.
    slider->handle = kit::Shape(n, "handle", {}, {56, 56}, "circle", palette::kButton)->node();
    return slider;
}

}  // namespace

engine::Node* BuildSettingsPanel(engine::Node* canvas, bool saveFile) {
    Node* panel = kit::Panel(canvas, "settingsPanel", {1000, 960});
    Node* box = panel->GetChild(0);
    auto* settings = panel->AddComponent<SettingScript>();
    panel->AddComponent<CheckDialougeOnScript>();
    kit::Label(box, "title", "SETTINGS", {0, 400}, 56)->bold = true;
    settings->soundOnSprite = Art::Icon("speaker-high-volume", {100, 100});
    settings->soundOffSprite = Art::Icon("muted-speaker", {100, 100});
    settings->musicOnSprite = Art::Icon("musical-notes", {100, 100});
    // Music off is its own picture: one note, crossed out (the cross is the switch's "offMark").
    settings->musicOffSprite = Art::Icon("musical-note", {100, 100});
    // The click listener copies the script pointer and the handler because it outlives this
    // function; the lambda itself may capture by reference, as it runs only during the build.
    auto toggle = [&](const std::string& name, float y, const engine::Sprite& sprite,
                      void (SettingScript::*handler)()) {
        Node* n = kit::Child(box, name, {-300, y}, {100, 100});
        auto* image = n->AddComponent<engine::Image>();
        image->sprite = sprite;
        n->AddComponent<engine::Button>()->onClick.AddListener(
            [settings, handler] { (settings->*handler)(); });
        return image;
    };
    // The sprite fields must be filled before these calls, since each button takes its first
    // picture from them.
    settings->soundBtn = toggle("soundBtn", 270, settings->soundOnSprite, &SettingScript::SoundOnOff);
    settings->musicBtn = toggle("musicBtn", 130, settings->musicOnSprite, &SettingScript::MusicOnOff);
    // The cross reaches 30 + 28 = 58 from the button's centre, 8 past its edge at 50. It takes no
    // taps, so the switch beneath still gets them.
    kit::Icon(settings->musicBtn->node(), "offMark", {30, -30}, 56, "cross-mark")->node()->SetActive(false);
    settings->soundSlider = VolumeSlider(box, "soundSlider", 270);
    settings->musicSlider = VolumeSlider(box, "musicSlider", 130);
    // The value handed to the callback is dropped: the script gets the slider itself.
    settings->soundSlider->onValueChanged.AddListener(
        [settings](float) { settings->SetSoundVolume(settings->soundSlider); });
    settings->musicSlider->onValueChanged.AddListener(
        [settings](float) { settings->SetMusicVolume(settings->musicSlider); });
    kit::Label(box, "languageTitle", "LANGUAGE", {-300, 20}, 34);
    engine::Button* language = kit::TextButton(box, "languageBtn", "", {120, 20}, {480, 76}, 32);
    // Relies on TextButton making its label the first child.
    settings->languageText = language->node()->GetChild(0)->GetComponent<engine::Text>();
    language->onClick.AddListener([settings] { settings->NextLanguage(); });
    // Comfort and accessibility: each switch names its state in words, not by colour.
    auto comfort = [&](const std::string& name, engine::Vec2 at, void (SettingScript::*handler)()) {
        // Buttons 440 wide centred at -230 and 230 leave a gap of 20 between the columns; rows
        // step down by 105.
        engine::Button* b = kit::TextButton(box, name, "", at, {440, 84}, 30);
        b->onClick.AddListener([settings, handler] { (settings->*handler)(); });
        return b->node()->GetComponentInChildren<engine::Text>(true);
    };
    settings->cuesText = comfort("cuesBtn", {-230, -85}, &SettingScript::CuesOnOff);
    settings->motionText = comfort("motionBtn", {230, -85}, &SettingScript::ReducedMotionOnOff);
    settings->relaxedText = comfort("relaxedBtn", {-230, -190}, &SettingScript::RelaxedOnOff);
    settings->speedText = comfort("speedBtn", {230, -190}, &SettingScript::NextGameSpeed);
    settings->textSizeText = comfort("textSizeBtn", {-230, -295}, &SettingScript::NextTextSize);
    // The button takes the sixth place of the comfort grid, which otherwise stays empty.
    if (saveFile && SaveTransfer::kAvailable) {
        Node* chooser = BuildSavePanel(canvas);  // after the settings: drawn over them
        kit::TextButton(box, "saveFileBtn", "SAVE FILE", {230, -295}, {440, 84}, 30)
            ->onClick.AddListener([chooser] { OpenSavePanel(chooser); });
    }
    kit::TextButton(box, "privacyBtn", "PRIVACY POLICY", {0, -400}, {420, 90}, 34)
        ->onClick.AddListener([settings] { settings->PrivacyPolicyBtnClick(); });
    kit::CloseButton(box, panel, {450, 430}, 80,
                     [panel] { engine::PanelAnimationHandler::PanelOnOffRealtime(panel, false); });
    return panel;
}

// Pass the node BuildSettingsPanel returned, not its box: the animation expects the box as child
// 0.
void OpenSettingsPanel(engine::Node* panel) {
    engine::PanelAnimationHandler::PanelOnOffRealtime(panel, true);
}

}  // namespace game
