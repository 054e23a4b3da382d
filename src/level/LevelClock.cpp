#include "level/LevelClock.h"

#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/Time.h"
#include "level/EprisodeManager.h"
#include "level/LevelWidgets.h"
#include "services/ComfortSettings.h"

namespace game {
namespace {

// Lets the pause panel's pop animation finish before the game clock stops.
constexpr float kPauseDelay = 0.6f;

}  // namespace

void LevelClock::Set(int seconds) {
    easedRules = ComfortSettings::Current().EasesTheRules();
    eprisodeTime = remainingTime = seconds;
    level_widgets::SetText(level->UI.hudUi.timerText, EprisodeManager::FormatClock(eprisodeTime));
}

void LevelClock::Tick() {
    if (level->IsEprisodeEnd() || level->IsRewardedVideoPanelOpen()) return;
    // Eased for a moment is eased for the level: switching relaxed off before the end earns no normal stars.
    if (ComfortSettings::Current().EasesTheRules()) easedRules = true;
    if (!level->context->run->isInTutorial) remainingTime -= 1;
    if (remainingTime < 0) {
        level->ShowRewardedVideoPanel("TIMES UP!", RewardedVideoType::OnTimeUp);
        return;
    }
    level_widgets::SetText(level->UI.hudUi.timerText, EprisodeManager::FormatClock(remainingTime));
}

void LevelClock::Pause() {
    if (level->IsEprisodeEnd()) return;  // Back over the end panels: the level is over, nothing to pause
    Invoke(&LevelClock::PauseGameClock, kPauseDelay);
    engine::AudioListener::SetPause(true);
    level_widgets::PanelOnOff(level->UI.panels.pausePanel, true);
}

float LevelClock::PlaySpeed() { return ComfortSettings::Current().gameSpeed; }

void LevelClock::PauseGameClock() { engine::Time::timeScale = 0; }

void LevelClock::Resume() {
    // A resume inside the pause delay must not let the pending stop freeze the game afterwards.
    CancelInvoke(&LevelClock::PauseGameClock);
    // The second-chance offer holds the game until it is answered.
    engine::Time::timeScale = level->IsRewardedVideoPanelOpen() ? 0 : PlaySpeed();
    engine::AudioListener::SetPause(false);
    level_widgets::PanelOnOff(level->UI.panels.pausePanel, false);
}

}  // namespace game
