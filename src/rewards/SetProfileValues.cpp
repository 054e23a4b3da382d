/*
 * Fills the profile panel from the save, pays out reached achievement stages and leads a new
 * player to the first collection. A visit draws statistics, then rows, then badges; the badge step
 * may start the tutorial, whose pointing hand follows the player from the stats button to the tab
 * and on to a collect button. A collect tap blocks its row, starts the gem flight, and a second
 * later pays and redraws. collecting_ and isinTutorial carry the state between taps and routines,
 * so routines check isinTutorial again after waiting.
 */
#include "rewards/SetProfileValues.h"

#include <algorithm>

#include "content/Achievements.h"
#include "context/PointingHand.h"
#include "data/Counters.h"
#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "engine/Flight.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "rewards/AchievementRules.h"
#include "services/CustomAnalytics.h"
#include "services/SoundManager.h"

namespace game {
namespace {

using platform::PlayerPrefs;
using Rules = AchievementRules;

void SetShown(engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}
void SetText(engine::Text* t, int value) {
    if (t) t->text = std::to_string(value);
}
engine::Button* ButtonOf(engine::Node* n) { return n ? n->GetComponent<engine::Button>() : nullptr; }

constexpr float kSettleStep = 0.05f;
// The limit allows about 40 steps of 0.05 s before the hand is placed regardless.
constexpr float kSettleLimit = 2.0f;

// True while the node or a parent is still tweening (a panel's opening bounce scales its content,
// moving every child off the place it ends at).
bool StillMoving(const engine::Node* n) {
    for (; n; n = n->parent())
        if (engine::Tween::ActiveCount(n) > 0) return true;
    return false;
}

}  // namespace

void SetProfileValues::AsIfTutorialDone() {
    // A key that exists is left as it is, whatever its value.
    if (!PlayerPrefs::HasKey(kTutorialKey)) PlayerPrefs::SetInt(kTutorialKey, 1);
}

void SetProfileValues::Start() { StartRoutine(Fill()); }

engine::Routine SetProfileValues::Fill() {
    co_await engine::Wait(0.5f);
    // Checked after the wait because SetStatistics uses the manager without a null check.
    if (!GameDataManager::Instance()) co_return;  // the profile stays as the scene shows it
    SetStatistics();
    // Has to come before the badges: it marks newly reached stages as waiting, which the badge
    // count reads, and draws the titles that the analytics events are named after.
    SetAchivement();
    updateNotificationText();
}

void SetProfileValues::SetStatistics() {
    auto* store = GameDataManager::Instance();
    store->LoadJson();
    // Bound after LoadJson, so the texts show what the load left in the data.
    const Stats& s = store->data.playerData.stats;
    SetText(customer_served, s.custmersServed);
    SetText(coins_earned, CoinsEarned(s));
    SetText(gems_earned, GemsEarned(s));
    SetText(levels_tried, s.levelStart);
    SetText(levels_failed, s.levelFailed);
    SetText(angry_customers, s.angryCustmers);
    SetText(items_burned, s.burnItems);
    SetText(items_trashed, s.itemsInBin);
    SetText(customer_likes, s.HappyCustmers);
    SetText(diamondText, s.currentJems);
}

// Returns null for an index outside the list, so callers can pass a row number unchecked and test
// the result.
const AchievementRowUi* SetProfileValues::Row(int row) const {
    return row >= 0 && row < static_cast<int>(achievements.size()) ? &achievements[row] : nullptr;
}

// Reads the title as currently drawn, not from the table: before the first drawing it is whatever
// the scene held, and without a title text it is empty.
std::string SetProfileValues::RowTitle(int row) const {
    const AchievementRowUi* r = Row(row);
    return r && r->title ? r->title->text : std::string();
}

void SetProfileValues::SetAchivement() {
    auto* store = GameDataManager::Instance();
    if (!store) return;
    // The rows are drawn after the save, so that nothing drawn can touch the save inside the change.
    std::vector<AchievementRow> shown;
    const auto& designs = AchievementDesigns();
    // Limited by both the panel's rows and the table, which keeps achievements[i] and designs[i]
    // in range below.
    const int rows = std::min<int>(static_cast<int>(achievements.size()), Rules::Count());
    // Written only when a stage was reached or repaired: this runs on every visit and tap.
    store->ChangeIf([&](GameData& data) {
        std::vector<Achievement>& list = data.playerData.achievements;
        bool changed = false;
        // A save with fewer entries ends the loop early. shown is then shorter than rows, and
        // DrawRows recognises the difference by that.
        for (int i = 0; i < rows && i < static_cast<int>(list.size()); ++i) {
            Achievement& a = list[i];
            // Evaluate alters the record in place, so the old values have to be taken first to
            // tell whether anything needs saving.
            const int stage = a.stage, waiting = a.no_collection, complete = a.collect_achive;
            shown.push_back(Rules::Evaluate(a, Rules::WatchedValue(data.playerData.stats, i), designs[i].left,
                                            designs[i].right));
            // Gathers over all rows; a plain assignment would let an unchanged last row hide an
            // earlier change.
            changed |= a.stage != stage || a.no_collection != waiting || a.collect_achive != complete;
        }
        return changed;
    });
    DrawRows(shown, rows);
}

void SetProfileValues::DrawRows(const std::vector<AchievementRow>& shown, int rows) {
    const int listed = static_cast<int>(shown.size());
    if (listed < rows)
        platform::Log::Warning("Achievements: the save holds " + std::to_string(listed) + " of " +
                               std::to_string(rows) + "; the missing rows stay hidden");
    // Only grows and keeps the flags already set, so a redraw during a running collection does not
    // open that row to a second tap.
    collecting_.resize(std::max(collecting_.size(), achievements.size()), false);
    // Lets the hand go to the first waiting row that has a collect button; without it each further
    // waiting row would call the hand off and send it on, leaving it at the last.
    pointedThisPass_ = false;
    for (int i = 0; i < rows; ++i) {
        const AchievementRowUi& ui = achievements[i];
        if (i >= listed) {
            SetShown(ui.row, false);
            continue;
        }
        const AchievementRow& row = shown[i];
        if (row.waiting) {
            SetShown(ui.collect, true);
            if (isinTutorial && !pointedThisPass_ && ui.collect) {
                pointedThisPass_ = true;
                PointAt(0.02f, {1.8f, 1.3f, 2}, ui.collect);
            }
        }
        if (row.complete) {
            if (ui.picture) ui.picture->sprite = trophyImage;
            SetShown(ui.done, true);
            // A complete row skips the bar, reward and title below. Its title therefore stays as
            // it was last drawn.
            hideExtraThings(i);
            continue;
        }
        SetShown(ui.done, false);
        // Hides the button again once a collected stage has moved on to a target not yet reached.
        if (!row.waiting) SetShown(ui.collect, false);
        if (ui.reward) ui.reward->text = std::to_string(row.reward);
        showBarFillingValue(i, row);
        if (ui.title) ui.title->text = row.title;
    }
}

void SetProfileValues::showBarFillingValue(int index, const AchievementRow& row) {
    const AchievementRowUi* ui = Row(index);
    if (!ui) return;
    if (ui->barLabel) ui->barLabel->text = row.barText;
    if (ui->fill) ui->fill->fillAmount = row.fill;
}

void SetProfileValues::hideExtraThings(int achievementNo) {
    const AchievementRowUi* ui = Row(achievementNo);
    if (!ui) return;
    // Null entries are allowed in this list because SetShown skips them; only the reward text
    // needs its own check before node() is called.
    for (engine::Node* part :
         {ui->collect, ui->bar, ui->gemStart, ui->reward ? ui->reward->node() : nullptr, ui->decoration})
        SetShown(part, false);
}

void SetProfileValues::updateNotificationText() {
    auto* store = GameDataManager::Instance();
    if (!store) return;
    const std::vector<Achievement>& list = store->data.playerData.achievements;
    const int count = Rules::WaitingCount(list);
    // Needs SetAchivement to have run first, as the event name contains the drawn row title. The
    // bound is the same as in WaitingCount, so the events match the number on the badge.
    for (int i = 0; i < std::min<int>(Rules::Count(), static_cast<int>(list.size())); ++i)
        if (list[i].no_collection == 1) CustomAnalytics::LogEvent("Achivement_" + RowTitle(i) + "_Complete");
    if (notificationText) notificationText->text = std::to_string(count);
    if (notificationInDialogueText) notificationInDialogueText->text = std::to_string(count);
    const bool any = count > 0;
    // The badge is the text's parent node; hiding the parent removes the background along with the
    // number, so no "0" is shown.
    SetShown(notificationText ? notificationText->node()->parent() : nullptr, any);
    SetShown(notificationInDialogueText ? notificationInDialogueText->node()->parent() : nullptr, any);
    if (StatsButton)
        if (auto* anim = StatsButton->GetComponent<engine::Animator>()) anim->SetEnabled(any);
    // GetInt gives 0 for a key that was set to 0 or, by its usual default, never set; either way
    // the tutorial is still due, but only when something can be collected.
    if (!any || PlayerPrefs::GetInt(kTutorialKey) != 0) return;
    // Must be set before the hand is sent, since ShowTutorial gives up without it.
    isinTutorial = true;
    if (StatsButton) PointAt(0.1f, {1.2f, 1.2f, 1.2f}, StatsButton);
}

engine::Routine SetProfileValues::ShowTutorial(float time, engine::Vec3 scale, engine::Node* target,
                                               engine::Button* btn) {
    // The hand is hidden first, so it does not stay at its previous target during the wait.
    SetShown(mSS.tutorialImage, false);
    co_await engine::Wait(time);
    // The player may have closed the profile or collected during the wait, and both end the
    // tutorial.
    if (!isinTutorial || !mSS.tutorialImage || !target) co_return;
    // A tween that never ends must not keep the hand away for good.
    for (float waited = 0; StillMoving(target) && waited < kSettleLimit; waited += kSettleStep)
        co_await engine::Wait(kSettleStep);
    // Asked again because settling can take up to about two more seconds, in which the tutorial
    // may have ended.
    if (!isinTutorial) co_return;
    // Comes before the lock, so the map's buttons are not locked while it shows something else.
    // Without a busy hook the map counts as free.
    if (mSS.busy && mSS.busy()) {
        // The map shows the player something first; the key stays unset, so a later visit points again.
        platform::Log::Info("Achievements: the map is busy; the collection tutorial waits for a later visit");
        isinTutorial = false;
        co_return;
    }
    // Read where the target is only now: a panel that was opening has reached its place.
    PlaceHandAbove(mSS.tutorialImage, target, scale);
    mSS.tutorialImage->SetActive(true);
    if (mSS.lockAllBut) mSS.lockAllBut(btn);
}

void SetProfileValues::PointAt(float time, engine::Vec3 scale, engine::Node* target) {
    // Two routines at once would both place the one hand and lock the buttons for different
    // targets.
    StopRoutine(pointing_);
    pointing_ = StartRoutine(ShowTutorial(time, scale, target, ButtonOf(target)));
}

void SetProfileValues::ClickOnStatusBtn() {
    if (!isinTutorial || !notificationInDialogueText) return;
    engine::Node* tab = notificationInDialogueText->node()->parent();
    // The text sits in the badge and the badge in the tab, so the tab is two levels up. Without
    // that grandparent the hand is not sent on.
    tab = tab ? tab->parent() : nullptr;
    if (tab) PointAt(0.4f, {2, 1.3f, 2}, tab);
}

void SetProfileValues::ClickOnPanelStatusBtn() {
    // Redrawing the rows is what points the hand on: DrawRows sends it to the first waiting row's
    // collect button.
    if (isinTutorial) SetAchivement();
}

void SetProfileValues::OnProfileClosed() {
    if (!isinTutorial) return;
    // Stopped before the hand is hidden and the buttons unlocked; a routine still waiting could
    // otherwise bring both back after the panel has closed. The tutorial key is not written here,
    // so updateNotificationText can start the tutorial again.
    StopRoutine(pointing_);
    isinTutorial = false;
    SetShown(mSS.tutorialImage, false);
    if (mSS.unlock) mSS.unlock();
}

void SetProfileValues::btnCollectReward(int achievementNo) {
    collecting_.resize(std::max<size_t>(collecting_.size(), achievementNo + 1), false);
    // A stage is paid once: taps after the first wait for the stage to move on.
    if (achievementNo < 0 || collecting_[achievementNo]) return;
    // Stays set until waitForAnim clears it, which it does on both of its ways out; a new exit
    // there must clear it as well, or the row takes no more taps.
    collecting_[achievementNo] = true;
    if (isinTutorial) {
        // The tap itself completes the tutorial for good, before the reward is paid. Clearing
        // isinTutorial also makes a ShowTutorial still waiting end without showing the hand.
        PlayerPrefs::SetInt(kTutorialKey, 1);
        SetShown(mSS.tutorialImage, false);
        if (mSS.unlock) mSS.unlock();
        isinTutorial = false;
    }
    // The two routines run side by side. The payment does not wait for the gems, so a panel
    // without gem nodes still pays.
    StartRoutine(startAnimation(achievementNo, 0, 0));
    StartRoutine(waitForAnim(achievementNo));
}

engine::Routine SetProfileValues::startAnimation(int achievementNo, int i, float wait) {
    // The chain ends at the end of the list or at the first null entry; gems after a null entry do
    // not fly.
    if (i >= static_cast<int>(gems.size()) || !gems[i]) co_return;
    engine::Node* gem = gems[i];
    const AchievementRowUi* row = Row(achievementNo);
    engine::Node* from = row ? row->gemStart : nullptr;
    // A row without a start node lets each gem fly from where it already is.
    engine::Vec3 at = from ? from->position() : gem->position();
    // The random shift on each axis spreads gems that share the same start node.
    at.x += static_cast<float>(engine::Random::Range(-2, 2));
    at.y += static_cast<float>(engine::Random::Range(-2, 2));
    gem->SetPosition(at);
    co_await engine::Wait(wait);
    gem->SetActive(true);
    const engine::Flight flight{{{{1.1f, 1.1f, 1.1f}, 0.05f}, {{1, 1, 1}, 0.15f}},
                                [] { return 0.5f; },
                                0.1f,
                                [] {
                                    if (auto* sound = SoundManager::Instance())
                                        sound->SetEventSound(sound->eventSounds.gemsAddSound, false);
                                }};
    flight.Launch(gem, position2);
    // Each gem starts the next with a wait longer by 0.05 s, counted from its own launch: gems 0
    // to 3 leave at about 0, 0.05, 0.15 and 0.3 s, so the gaps grow.
    if (i + 1 < static_cast<int>(gems.size()))
        StartRoutine(startAnimation(achievementNo, i + 1, wait + 0.05f));
}

// The second half of a collect tap: after one second it pays, refreshes the gem counters, frees
// the row and redraws. The order matters, because the counters read the gems the payment has just
// added.
engine::Routine SetProfileValues::waitForAnim(int achievementNo) {
    co_await engine::Wait(1.0f);
    auto* store = GameDataManager::Instance();
    if (!store) {
        collecting_[achievementNo] = false;
        co_return;
    }
    if (const AchievementRowUi* row = Row(achievementNo); row && row->picture)
        row->picture->sprite = trophyImage;
    CheckingAchievementCollectionNo(achievementNo);  // leaves `data` as the save
    SetText(diamondText, store->data.playerData.stats.currentJems);
    if (mSS.refreshHeader) mSS.refreshHeader();
    // Counts collections across runs in the preferences, and stays at the largest int instead of
    // wrapping round.
    PlayerPrefs::SetInt(GameConstants::achievementCollectCounter,
                        SumSaturating(PlayerPrefs::GetInt(GameConstants::achievementCollectCounter), 1));
    // Freed only after the payment has moved the stage on; freed earlier, another tap could start
    // a second collection of the same stage.
    collecting_[achievementNo] = false;
    // The next stage may already be reached: with a value of 120 and targets of 50 and 100,
    // collecting the 50 makes this redraw show the collect button again for the 100, and the badge
    // then counts the row once more.
    SetAchivement();
    updateNotificationText();
}

// Pays the stage and moves it on in one change, so that the gems and the stage can never part.
void SetProfileValues::CheckingAchievementCollectionNo(int achievementNo) {
    auto* store = GameDataManager::Instance();
    // Logged before the redraw, so the event still carries the title of the stage being collected
    // and not of the next one.
    CustomAnalytics::LogEvent("Achivement_" + RowTitle(achievementNo) + "_RewardCollect");
    bool complete = false;
    const bool collected = store->ChangeIf([&](GameData& data) {
        auto& list = data.playerData.achievements;
        // The save may hold fewer achievements than the panel has rows; such a row pays nothing.
        if (achievementNo >= static_cast<int>(list.size())) return false;
        int reward = 0;
        // Pays only if the record is waiting at this moment, whatever the button showed when it
        // was tapped.
        if (!Rules::Collect(list[achievementNo], reward, complete)) return false;
        // A reward of 10 raises both the gems in hand and the total by 10; each stops at its upper
        // limit instead of overflowing.
        AddSaturating(data.playerData.stats.currentJems, reward);
        AddSaturating(data.playerData.stats.TotalJems, reward);
        return true;
    });
    // Without a payment the row's nodes are left for the redraw in waitForAnim.
    if (!collected) return;
    const AchievementRowUi* row = Row(achievementNo);
    if (!row) return;
    if (complete) {
        SetShown(row->done, true);
        hideExtraThings(achievementNo);
    } else {
        // Hidden until SetAchivement decides from the next stage's target whether it is shown
        // again.
        SetShown(row->collect, false);
    }
}

}  // namespace game
