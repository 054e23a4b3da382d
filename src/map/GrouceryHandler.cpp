/*
 * Refills the player's supplies over time up to a cap, including the time the app was closed.
 * Start or UseGroucery sets two repeating calls going: CheckTime grants one supply per whole
 * interval since the saved stamp, and timer only runs the visible countdown. The running flag
 * keeps a second pair from starting, and Stop clears it once supplies are full.
 */
#include "map/GrouceryHandler.h"

#include <charconv>

#include "data/Counters.h"
#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "engine/ClockText.h"
#include "engine/Scene.h"
#include "map/MapSelectionScript.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/TimerStamps.h"

namespace game {

// Catches up the time the app was closed.
void GrouceryHandler::Start() {
    auto* store = GameDataManager::Instance();
    if (!IsInstance() || !store || running_) return;
    if (store->data.playerData.stats.currentSupplies >= kCap) return;
    // Set before the catch-up, because CheckTime may call Stop, which clears it; set afterwards,
    // it would claim timers that were never started.
    running_ = true;
    CheckTime();
    if (!running_) return;  // the catch-up filled them
    StartTimers(static_cast<float>(kIntervalSeconds));
}

void GrouceryHandler::UseGroucery() {
    auto* store = GameDataManager::Instance();
    if (!store || running_ || store->data.playerData.stats.currentSupplies >= kCap) return;
    running_ = true;
    // The first interval counts from this use. While a refill is already running the method has
    // returned above, so further use does not push the next grant back.
    SetLastTime();
    StartTimers(static_cast<float>(kIntervalSeconds));
}

void GrouceryHandler::StartTimers(float firstGrant) {
    InvokeRepeating(&GrouceryHandler::CheckTime, firstGrant, static_cast<float>(kIntervalSeconds));
    RemaingTime = kCountdownStart;
    InvokeRepeating(&GrouceryHandler::timer, 1.0f, 1.0f);
}

void GrouceryHandler::Stop() {
    CancelInvoke(&GrouceryHandler::CheckTime);
    CancelInvoke(&GrouceryHandler::timer);
    running_ = false;
}

void GrouceryHandler::SetLastTime() { platform::TimerStamps::StampNow(GameConstants::lastMiliSec); }

int64_t GrouceryHandler::LastMiliSec() {
    const std::string text = platform::PlayerPrefs::GetString(GameConstants::lastMiliSec, "0");
    int64_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12x" is taken as 0, not 12.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        platform::Log::Warning("GrouceryHandler: \"" + GameConstants::lastMiliSec + "\" reads \"" + text +
                               "\"; taken as 0");
        return 0;
    }
    return value;
}

void GrouceryHandler::CheckTime() {
    auto* store = GameDataManager::Instance();
    if (!store) return;
    // Real time since the last grant: moving the clock brings no supply back and holds none up.
    const int64_t elapsed = platform::TimerStamps::ElapsedMs(GameConstants::lastMiliSec) / kIntervalMs;
    // Below 100 intervals the broken interval is dropped; a longer absence fills up anyway.
    if (elapsed >= 1 && elapsed <= kCap - 1) SetLastTime();
    bool full = false;
    store->ChangeIf([&](GameData& data) {
        int& supplies = data.playerData.stats.currentSupplies;
        full = supplies >= kCap;
        if (full) return false;
        // A clock moved back grants nothing and never takes supplies away.
        const int64_t s = SumSaturating<int64_t>(supplies, elapsed < 0 ? 0 : elapsed);
        supplies = static_cast<int>(s < kCap ? s : kCap);
        full = s >= kCap;
        // Reports a change only when at least one interval has passed.
        return elapsed > 0;
    });
    if (full) Stop();
    if (auto* map = engine::FindObjectOfType<MapSelectionScript>()) map->SetHeader();
}

void GrouceryHandler::timer() {
    RemaingTime = RemaingTime <= 0 ? kCountdownStart : RemaingTime - 1;
    time = engine::ClockText(RemaingTime);
}

}  // namespace game
