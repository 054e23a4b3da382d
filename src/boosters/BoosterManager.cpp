/*
 * Opening the panel clears the boosters' flags and ticks, then SetValues draws the row from a
 * freshly loaded save. A tap reaches ClickOnBoostBtn, which flips that booster's flag in run or,
 * with no stock, opens the buy dialog; currentBoosterClicked carries the choice over to
 * ClickOnBuyBtn. A purchase runs BuyOne inside store->Purchase, and the row is then drawn again.
 * Stock, flag and price key are all reached through the BoostInfo of a booster type, so a type
 * without an entry can be neither switched on nor sold.
 */
#include "boosters/BoosterManager.h"

#include <limits>

#include "data/Counters.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/ui/Button.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "services/RemoteValues.h"

namespace game {

namespace {

void SetText(engine::Text* t, const std::string& value) {
    if (t) t->text = value;
}

void ShowCount(Boost& button, int stock) { SetText(button.countText, std::to_string(stock)); }

}  // namespace

// ---------------------------------------------------------------- the panel

void BoosterManager::OnEnable() {
    // The flag is a pointer to a member of run, which outlives one showing of the panel, so a
    // choice from an earlier opening would otherwise still count.
    for (const BoostInfo& boost : kBoostTable) run->*boost.flag = false;
    for (Boost* button : boostButtons)
        if (button && button->tickImage) button->tickImage->SetActive(false);
    SetValues();
}

void BoosterManager::SetValues() {
    store->LoadJson();  // for the readers: the save as it stands
    const auto& restaurants = store->data.restorent;
    // A save without restaurants counts as 0 unlocked levels, which hides each button whose
    // unlockAt is above 0.
    const int unlocked = restaurants.empty() ? 0 : restaurants.front().unlockLevels;
    Bosters& stock = store->data.playerData.bosters;
    int firstOpen = 0;  // the level that opens the first booster, while none is open yet
    bool anyOpen = false;
    for (const Boost* button : boostButtons) {
        if (!button) continue;
        anyOpen = anyOpen || button->unlockAt <= unlocked;
        // Keeps the smallest unlockAt, with 0 standing for "none seen yet": buttons at 4, 7 and 2
        // leave 4, 4 and then 2.
        if (firstOpen == 0 || button->unlockAt < firstOpen) firstOpen = button->unlockAt;
    }
    if (comingText) {
        comingText->node()->SetActive(!anyOpen && firstOpen > 0);
        comingText->text = "Boosters open at level " + std::to_string(firstOpen);
    }
    for (std::size_t i = 0; i < boostButtons.size(); ++i) {
        Boost* button = boostButtons[i];
        if (!button) continue;
        if (button->unlockAt > unlocked) {
            button->node()->SetActive(false);
            continue;
        }
        button->node()->SetActive(true);
        const std::string name(BoostsName(button->boosterType));
        // Equality keeps the hand to the very level that opens the booster; a player already past
        // it gets no tutorial. The stored name stops a later SetValues from starting it again
        // while that name is the last one saved.
        if (button->unlockAt == unlocked && platform::PlayerPrefs::GetString(kLastUnlockBoostKey) != name) {
            platform::PlayerPrefs::SetString(kLastUnlockBoostKey, name);
            StartRoutine(ShowTutorial(static_cast<int>(i)));
        }
        const BoostInfo* info = FindBoost(button->boosterType);
        if (!info) {
            platform::Log::Warning("BoosterManager: a booster button has no booster");
            continue;
        }
        const int count = stock.*info->stock;
        if (count <= 0) {
            SetText(button->countText, "+");
            if (button->tickImage) button->tickImage->SetActive(false);
        } else {
            ShowCount(*button, count);
        }
    }
}

// Takes an index and looks up button and hand only after the wait, so both are checked as they are
// when the hand is about to appear.
engine::Routine BoosterManager::ShowTutorial(int index) {
    co_await engine::Wait(kHandDelay);
    Boost* button = index < static_cast<int>(boostButtons.size())
                        ? boostButtons[static_cast<std::size_t>(index)]
                        : nullptr;
    engine::Node* hand = mSS ? mSS->TutorialImage() : nullptr;
    if (!button || !hand) co_return;
    hand->SetPosition(button->node()->position());
    hand->localScale = {0.75f, 0.75f, 1.0f};
    mSS->ButtonSetForTutorial();
    // Comes after ButtonSetForTutorial so that this button ends up tappable whatever that call did
    // to the buttons.
    if (auto* tap = button->GetComponent<engine::Button>()) tap->interactable = true;
    hand->SetActive(true);
}

// ---------------------------------------------------------------- choosing

void BoosterManager::ClickOnBoostBtn(Boost* booster) {
    if (!booster) return;
    if (mSS) {
        // Runs for a tap on whichever booster, so the hand also goes when the player picks another
        // button than the one it points at.
        mSS->OnCompleteTutorial();
        if (engine::Node* hand = mSS->TutorialImage()) hand->SetActive(false);
    }
    store->LoadJson();
    // Set before the stock check because ClickOnBuyBtn has no other way to know which booster the
    // dialog is for.
    currentBoosterClicked = booster->boosterType;
    const BoostInfo* info = FindBoost(booster->boosterType);
    if (!info) {
        platform::Log::Warning("BoosterManager: a booster button has no booster");
        return;
    }
    const int count = store->data.playerData.bosters.*info->stock;
    if (count <= 0) {
        auto* picture = booster->GetComponent<engine::Image>();
        ShowBuyDialouge(picture ? picture->sprite : engine::Sprite{}, *info->priceKey);
        return;
    }
    // The tick is the record of the choice. With 3 in stock the first tap sets the flag and shows
    // 2, the second clears it and shows 3.
    const bool selected = booster->tickImage && booster->tickImage->activeSelf();
    run->*info->flag = !selected;
    if (booster->tickImage) booster->tickImage->SetActive(!selected);
    // While chosen the count shows what will be left after the level.
    ShowCount(*booster, selected ? count : count - 1);
}

// ---------------------------------------------------------------- buying

void BoosterManager::ShowBuyDialouge(const engine::Sprite& boostImage, const std::string& boostName) {
    // boostName is the key of a remote value, so callers pass the priceKey and not a name to
    // display.
    SetText(price, std::to_string(RemoteValues::Instance().GetRemoteValue(boostName).LongValue()));
    if (boosterImage) boosterImage->sprite = boostImage;
    if (boosterBuyDialouge) engine::PanelAnimationHandler::PanelOnOff(boosterBuyDialouge, true, 0);
}

// The remote value is wider than int and is clamped, not cut: with a 32-bit int, 3000000000
// becomes 2147483647. An unknown booster costs 0 here, but BuyOne turns it down.
int BoosterManager::Price(Boosts boost) {
    const BoostInfo* info = FindBoost(boost);
    if (!info) return 0;
    const long long value = RemoteValues::Instance().GetRemoteValue(*info->priceKey).LongValue();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

void BoosterManager::ClickOnBuyBtn() {
    bool bought = false;
    if (currentBoosterClicked != Boosts::None) {
        const Boosts boost = currentBoosterClicked;
        const int cost = Price(boost);
        bought = store->Purchase([&](GameData& data) { return BuyOne(data, boost, cost); });
    }
    if (bought && boosterBuyDialouge) engine::PanelAnimationHandler::PanelOnOff(boosterBuyDialouge, false, 0);
    SetValues();
    if (mSS) mSS->SetHeader();
    currentBoosterClicked = Boosts::None;
}

// Makes its checks before its first change, so a refusal leaves data as it was. With 10 gems, a
// cost of 4 and no stock it leaves 6 gems and 1 booster; a cost of exactly 10 is still accepted.
bool BoosterManager::BuyOne(GameData& data, Boosts boost, int cost) {
    const BoostInfo* info = FindBoost(boost);
    if (!info) return false;
    int& count = data.playerData.bosters.*info->stock;
    Stats& stats = data.playerData.stats;
    // A negative cost would pass the gem check below and turn the subtraction into a gift of gems.
    if (cost < 0) {
        platform::Log::Error("BoosterManager: the price of " + std::string(BoostsName(boost)) + " reads " +
                             std::to_string(cost) + "; nothing is sold");
        return false;
    }
    if (stats.currentJems < cost) {
        platform::Log::Info("BoosterManager: " + std::to_string(stats.currentJems) + " gems do not buy " +
                            std::string(BoostsName(boost)) + " at " + std::to_string(cost));
        return false;
    }
    SubtractSaturating(stats.currentJems, cost);
    AddSaturating(count, 1);
    return true;
}

// ---------------------------------------------------------------- grants

void BoosterManager::AddBooster(GameDataManager& store, Boosts boostType, int amount) {
    store.Change([&](GameData& data) {
        if (const BoostInfo* info = FindBoost(boostType))
            AddSaturating(data.playerData.bosters.*info->stock, amount);
    });
}

void BoosterManager::AddAllBoosters(GameDataManager& store, int amount) {
    // The whole table is raised within one Change, so the grant is a single update of the save and
    // not one for each booster.
    store.Change([amount](GameData& data) {
        for (const BoostInfo& boost : kBoostTable)
            AddSaturating(data.playerData.bosters.*boost.stock, amount);
    });
}

}  // namespace game
