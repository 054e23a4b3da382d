/*
 * Runs the two-panel rating prompt and takes the player back to the map. Open replaces the win
 * panel with the first panel, OnLike moves on to the second, and the other answers close their
 * panel and load MapScene. The rateCount read in Open numbers the analytics events of the whole
 * visit, so Open has to come first.
 */
#include "level/RatingPrompt.h"

#include <string>

#include "data/Counters.h"
#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "level/EprisodeManager.h"
#include "level/LevelWidgets.h"
#include "platform/Browser.h"
#include "platform/BuildSettings.h"
#include "platform/FeedbackMail.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Storage.h"
#include "services/CustomAnalytics.h"

namespace game {
namespace {

using level_widgets::PanelOnOff;

// Gems added to both the current and the total count.
constexpr int kRateReward = 5;

}  // namespace

// The lower bound matters because a negative remainder can be 0 too: -4 would otherwise pass.
bool RatingPrompt::IsRatingLevel(int level) { return level >= 3 && (level - 3) % 7 == 0; }

void RatingPrompt::Open() {
    // Next is still under the finger while the win panel shrinks; the prompt opens once.
    if (isOpen) return;
    // Not reset here, so one component opens the prompt at most once.
    isOpen = true;
    StartRoutine(waitForPanelOn(level->UI.panels.RateUsPanel, level->UI.panels.winPanel));
    // Read before it is raised: the first prompt logs its events with 0 and stores 1 for the next.
    rateCount = platform::PlayerPrefs::GetInt(GameConstants::rateUsCount, 0);
    CustomAnalytics::LogEvent("RateUsDailoug1eShow" + std::to_string(rateCount));
    platform::PlayerPrefs::SetInt(GameConstants::rateUsCount, SumSaturating(rateCount, 1));
}

// Takes the panel to show first and the one to hide second, though the hiding happens first.
engine::Routine RatingPrompt::waitForPanelOn(engine::Node* PanelOn, engine::Node* PanelOff) {
    PanelOnOff(PanelOff, false);
    co_await engine::Wait(1.0f);
    PanelOnOff(PanelOn, true);
}

void RatingPrompt::OnLike() {
    StartRoutine(waitForPanelOn(level->UI.panels.RateUsPanel2, level->UI.panels.RateUsPanel));
    CustomAnalytics::LogEvent("RateUsDailouge2Show" + std::to_string(rateCount));
}

void RatingPrompt::OnFeedBack() {
    platform::Browser::Open(platform::FeedbackMailAddress());
    PanelOnOff(level->UI.panels.RateUsPanel, false);
    CustomAnalytics::LogEvent("ClickOnRateUsFeedBackBtn" + std::to_string(rateCount));
    level->LoadScene("MapScene");
}

// The panel number goes into the event name, so panel 1 with rateCount 3 logs
// "ClickOnRateUs1Btn3". A value other than 2 closes the first panel.
void RatingPrompt::OnNotNow(int panel) {
    CustomAnalytics::LogEvent("ClickOnRateUs" + std::to_string(panel) + "Btn" + std::to_string(rateCount));
    PanelOnOff(panel == 2 ? level->UI.panels.RateUsPanel2 : level->UI.panels.RateUsPanel, false);
    level->LoadScene("MapScene");
}

void RatingPrompt::OnRateUs() {
    platform::Browser::Open(platform::BuildSettings::Get().storeRatingAddress);
    PanelOnOff(level->UI.panels.RateUsPanel2, false);
    // Granted on the tap itself, and saved before the scene changes.
    GiveRateReward();
    CustomAnalytics::LogEvent("ClickOnRateUsRateBtn" + std::to_string(rateCount));
    level->LoadScene("MapScene");
}

void RatingPrompt::GiveRateReward() {
    level->context->store->Change([](GameData& data) {
        AddSaturating(data.playerData.stats.currentJems, kRateReward);
        AddSaturating(data.playerData.stats.TotalJems, kRateReward);
    });
    // Written out at once, because the caller goes on to load another scene.
    platform::Storage::FlushNow();
}

}  // namespace game
