// The settings panel: switches whose picture is their state, sliders that start from the stored
// volumes without storing anything, the comfort switches, the privacy link; and dialogs that pop with
// a sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Catalogue.h"
#include "engine/Node.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/Browser.h"
#include "platform/BuildSettings.h"
#include "platform/GamesService.h"
#include "platform/PlayerPrefs.h"
#include "services/CheckDialougeOnScript.h"
#include "services/ComfortSettings.h"
#include "services/SettingScript.h"
#include "services/SoundFixture.h"
#include "services/SoundManager.h"

namespace services_test {
namespace {

// Drives SettingScript against the sound service that the base fixture builds. A test calls Build
// first, since the panel is hung in the scene of `sound`, then presses a switch or moves a slider.
// The outcome is read from up to three places: the panel's own pictures and texts, the channel
// volumes, and the stored preferences. Comfort settings, language and the browser opener are
// static state that outlasts a scene, so a test that changes them puts them back before it ends.
const engine::Sprite kSoundOn{"soundOn", {}}, kSoundOff{"soundOff", {}}, kMusicOn{"musicOn", {}},
    kMusicOff{"musicOff", {}};

// `settings` stays null until OpenPanel runs or a test adds the component itself.
class Settings : public SoundScene {
protected:
    // Needs Build first, because `sound` is null before it. Pictures, sliders, sprites and
    // listeners are all in place before the closing Step, so whatever the panel sets up in that
    // frame finds them.
    void OpenPanel() {
        engine::Node* root = sound->node()->scene()->root();
        engine::Node* panel = root->CreateChild("SettingPanel");
        settings = panel->AddComponent<game::SettingScript>();
        settings->soundBtn = panel->CreateChild("soundBtn")->AddComponent<engine::Image>();
        settings->musicBtn = panel->CreateChild("musicBtn")->AddComponent<engine::Image>();
        settings->soundSlider = panel->CreateChild("soundSlider")->AddComponent<engine::Slider>();
        settings->musicSlider = panel->CreateChild("musicSlider")->AddComponent<engine::Slider>();
        settings->soundOnSprite = kSoundOn;
        settings->soundOffSprite = kSoundOff;
        settings->musicOnSprite = kMusicOn;
        settings->musicOffSprite = kMusicOff;
        auto* s = settings;
        // The listener drops the float it is given and hands over the slider itself. It is
        // connected before the first frame, so a value set while the panel opens could reach
        // SetSoundVolume too.
        settings->soundSlider->onValueChanged.AddListener([s](float) { s->SetSoundVolume(s->soundSlider); });
        settings->musicSlider->onValueChanged.AddListener([s](float) { s->SetMusicVolume(s->musicSlider); });
        Step(kFrame);
    }
    game::SettingScript* settings = nullptr;
};

TEST_F(Settings, FirstRunShowsTheMusicSliderAtOneWhileMusicPlaysAtPointSix) {
    Build();
    OpenPanel();
    EXPECT_FLOAT_EQ(settings->musicSlider->value(), 1);
    EXPECT_FLOAT_EQ(settings->soundSlider->value(), 1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    // The listeners are already connected here, so an absent key shows that giving the sliders
    // their starting values stored nothing.
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("MusicVolume"));
    EXPECT_EQ(settings->soundBtn->sprite, kSoundOn);
    EXPECT_EQ(settings->musicBtn->sprite, kMusicOn);
}

TEST_F(Settings, TheSwitchesStartFromTheServiceAndToggle) {
    // The flag is set before the service wakes, so the panel meets music that is already off
    // rather than switched off by a press.
    Build([](game::SoundManager& s) { s.isMusicOff = true; });
    OpenPanel();
    EXPECT_EQ(settings->musicBtn->sprite, kMusicOff);
    settings->MusicOnOff();
    EXPECT_FALSE(sound->isMusicOff);
    EXPECT_EQ(settings->musicBtn->sprite, kMusicOn);
    // With nothing stored, switching back on gives the 0.6 of a first run, not full volume.
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    settings->SoundOnOff();
    EXPECT_TRUE(sound->isSoundOff);
    EXPECT_EQ(settings->soundBtn->sprite, kSoundOff);
    EXPECT_FLOAT_EQ(EventVolume(), 0);
    settings->SoundOnOff();
    EXPECT_FALSE(sound->isSoundOff);
    EXPECT_FLOAT_EQ(EventVolume(), 1);
}

TEST_F(Settings, MovingASliderStoresAndAppliesTheVolume) {
    // Stored before Build so that the service and the panel both start with it. 0.5 differs from
    // the first-run 1, so the slider can only have taken it from the preferences.
    platform::PlayerPrefs::SetFloat("SoundVolume", 0.5f);
    Build();
    OpenPanel();
    EXPECT_FLOAT_EQ(settings->soundSlider->value(), 0.5f);
    // SetValue fires the listener from OpenPanel, which calls SetSoundVolume. The 0.2 must then
    // show in the channel and in the preferences, where the fallback of 1 would expose a missing
    // key.
    settings->soundSlider->SetValue(0.2f);
    EXPECT_FLOAT_EQ(EventVolume(), 0.2f);
    EXPECT_FLOAT_EQ(platform::PlayerPrefs::GetFloat("SoundVolume", 1), 0.2f);
    settings->musicSlider->SetValue(0.9f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.9f);
    EXPECT_FLOAT_EQ(platform::PlayerPrefs::GetFloat("MusicVolume", 1), 0.9f);
}

// Builds its panel by hand with five labels only, leaving the pictures, sliders and sprites of
// SettingScript at their defaults.
TEST_F(Settings, TheComfortSwitchesSayTheirStateAndKeepItInPrefs) {
    Build();
    engine::Node* panel = sound->node()->scene()->root()->CreateChild("ComfortPanel");
    settings = panel->AddComponent<game::SettingScript>();
    engine::Text* labels[5];
    for (int i = 0; i < 5; ++i)
        labels[i] = panel->CreateChild("label" + std::to_string(i))->AddComponent<engine::Text>();
    settings->cuesText = labels[0];
    settings->motionText = labels[1];
    settings->relaxedText = labels[2];
    settings->speedText = labels[3];
    settings->textSizeText = labels[4];
    Step(kFrame);
    EXPECT_EQ(labels[0]->text, "SHAPE CUES OFF");
    EXPECT_EQ(labels[3]->text, "GAME SPEED 1X");
    EXPECT_EQ(labels[4]->text, "TEXT SIZE NORMAL");
    settings->CuesOnOff();
    settings->ReducedMotionOnOff();
    settings->RelaxedOnOff();
    settings->NextGameSpeed();  // from 1 round to the slowest
    settings->NextGameSpeed();
    // Text size is an index: two presses go from 0 through 1 to 2, whose label is LARGEST and
    // whose scale is kTextScales[2].
    settings->NextTextSize();
    settings->NextTextSize();
    EXPECT_EQ(labels[0]->text, "SHAPE CUES ON");
    EXPECT_EQ(labels[1]->text, "LESS MOTION ON");
    EXPECT_EQ(labels[2]->text, "RELAXED ON");
    EXPECT_EQ(labels[3]->text, "GAME SPEED 0.75X");
    EXPECT_EQ(labels[4]->text, "TEXT SIZE LARGEST");
    EXPECT_FLOAT_EQ(engine::Text::sizeScale, game::ComfortSettings::kTextScales[2]) << "drawn texts grow";

    // Save, Load and Reload go in this order so that the values checked below have been through
    // storage. Without the Load they could come from preferences still in memory.
    ASSERT_TRUE(platform::PlayerPrefs::Save());
    platform::PlayerPrefs::Load();
    game::ComfortSettings::Reload();
    const game::ComfortSettings& back = game::ComfortSettings::Current();
    EXPECT_TRUE(back.cues && back.reducedMotion && back.relaxed);
    EXPECT_FLOAT_EQ(back.gameSpeed, 0.75f);
    EXPECT_EQ(back.textSize, 2);
    EXPECT_TRUE(engine::PanelAnimationHandler::reducedMotion) << "the engine's panels follow the prefs";

    platform::PlayerPrefs::SetFloat(game::ComfortSettings::kGameSpeedKey, 0.3f);  // edited by hand
    game::ComfortSettings::Reload();
    EXPECT_FLOAT_EQ(game::ComfortSettings::Current().gameSpeed, 1.0f) << "an unknown speed plays at 1";
    // 7 lies past the last index, 2. It falls back to 0 instead of being clamped to the largest
    // size.
    platform::PlayerPrefs::SetInt(game::ComfortSettings::kTextSizeKey, 7);
    game::ComfortSettings::Reload();
    EXPECT_EQ(game::ComfortSettings::Current().textSize, 0) << "an unknown text size shows the normal one";
    EXPECT_FLOAT_EQ(engine::Text::sizeScale, 1.0f);
    // Starting from index 0, three presses give 1, 2 and 0 again.
    settings->NextTextSize();
    settings->NextTextSize();
    settings->NextTextSize();
    EXPECT_EQ(labels[4]->text, "TEXT SIZE NORMAL") << "the largest size steps back to the normal one";
    game::ComfortSettings::Set({});
    game::ComfortSettings::Reload();
}

TEST_F(Settings, ThePrivacyLinkOpensTheConfiguredAddress) {
    std::vector<std::string> opened;
    // The opener keeps a reference to `opened`, so it must be taken out again before this test
    // returns.
    platform::Browser::SetOpener([&opened](const std::string& a) {
        opened.push_back(a);
        return true;
    });
    Build();
    OpenPanel();
    settings->PrivacyPolicyBtnClick();
    platform::Browser::SetOpener({});
    // Comparing the whole vector also proves that one click opens one page.
    EXPECT_EQ(opened, std::vector<std::string>{platform::BuildSettings::Get().privacyPolicyAddress});
}

TEST_F(Settings, ADialogWithSoundPopsWhenShownAndHidden) {
    Build();
    engine::Node* root = sound->node()->scene()->root();
    engine::Node* quiet = root->CreateChild("quiet");
    quiet->AddComponent<game::CheckDialougeOnScript>();
    engine::Node* loud = root->CreateChild("loud");
    loud->AddComponent<game::CheckDialougeOnScript>()->isSound = true;
    Step(kFrame);
    // Drops whatever was played while the scene was built and first shown, so the counts below
    // belong to the SetActive calls alone.
    audio().ClearRecords();
    quiet->SetActive(false);
    quiet->SetActive(true);
    EXPECT_EQ(audio().PlayCount("popUpSound"), 0);
    loud->SetActive(false);
    EXPECT_EQ(audio().PlayCount("popUpSound"), 1);
    Step(1);
    loud->SetActive(true);
    // The count runs on from ClearRecords: one pop for hiding, one for showing.
    EXPECT_EQ(audio().PlayCount("popUpSound"), 2);
}

// The language button walks the shipped languages, then back to the system's; the choice is kept
// in the preferences and the games service speaks it too.
TEST_F(Settings, TheLanguageButtonChoosesAndKeepsTheLanguage) {
    Build();
    // Passing the system's language in keeps the result independent of the machine. With no choice
    // stored, Spanish applies, and the last row below returns to it.
    game::SettingScript::ApplyLanguage({"es_ES.UTF-8"});
    OpenPanel();
    engine::Text* label = settings->node()->CreateChild("languageBtn")->AddComponent<engine::Text>();
    settings->languageText = label;
    // Each row is the state after one more press, so the order of rows matters. Within this test
    // the struct's name hides the fixture's Step().
    struct Step {
        const char* pref;  // "" when the key is absent
        const char* language;
        const char* service;
        const char* label;
    } steps[] = {{"en", "en", "en_US", "English"},
                 {"de", "de", "de_DE", "Deutsch"},
                 {"es", "es", "es_ES", "Español"},
                 {"fr", "fr", "fr_FR", "Français"},
                 {"pt_BR", "pt_BR", "pt_BR", "Português (Brasil)"},
                 {"", "es", "es_ES", "SYSTEM LANGUAGE"}};  // back to the system's Spanish
    for (const Step& s : steps) {
        settings->NextLanguage();
        SCOPED_TRACE(s.pref);
        EXPECT_EQ(platform::PlayerPrefs::GetString(game::SettingScript::kLanguageKey), s.pref);
        // GetString alone cannot tell an absent key from a stored empty text, so the key itself is
        // checked as well.
        EXPECT_EQ(platform::PlayerPrefs::HasKey(game::SettingScript::kLanguageKey), *s.pref != 0);
        EXPECT_EQ(engine::Catalogue::language(), s.language);
        EXPECT_EQ(platform::GamesService::Locale(), s.service);
        EXPECT_EQ(label->text, s.label);
        EXPECT_EQ(label->translate, *s.pref == 0);  // a language's own name stays as written
    }
    // `text` still holds the English wording, while Shown() gives it in the catalogue's current
    // language, here Spanish.
    EXPECT_EQ(label->Shown(), "IDIOMA DEL SISTEMA");
    platform::PlayerPrefs::SetString(game::SettingScript::kLanguageKey, "fr");
    game::SettingScript::ApplyLanguage({"de_DE"});  // a later start: the choice wins over the system
    EXPECT_EQ(engine::Catalogue::language(), "fr");
    // Catalogue and GamesService keep the language statically, so English is put back for later
    // tests.
    engine::Catalogue::SetLanguage("en");
    platform::GamesService::SetLocale("en_US");
}

}  // namespace
}  // namespace services_test
