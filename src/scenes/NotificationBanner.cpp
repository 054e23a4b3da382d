/*
 * Shows reminders that have come due one at a time on a strip over the map scene. Awake and a
 * periodic check in Update both feed the waiting_ queue through TakeDue, and Update alone shows
 * and removes entries. While the strip is on, its text belongs to the front of the queue, so that
 * entry must stay there until its time is up.
 */
#include "scenes/NotificationBanner.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "map/MapSelectionScript.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "scenes/SceneKit.h"

namespace game {

NotificationBanner* NotificationBanner::Create(engine::Node* parent) {
    engine::Node* n = parent->CreateChild("NotificationBanner");
    auto* banner = n->AddComponent<NotificationBanner>();
    // Below the map's header, above its buttons; the strip only shows.
    engine::Node* strip =
        kit::Shape(n, "strip", {0, 330}, {1100, 130}, "panel", kit::palette::kPanel)->node();
    banner->title = kit::TextBox(strip, "title", {0, 28}, {1040, 50}, "", 36, kit::palette::kText, true);
    banner->text = kit::TextBox(strip, "text", {0, -26}, {1040, 50}, "", 32);
    strip->SetActive(false);
    banner->strip = strip;
    return banner;
}

void NotificationBanner::Awake() {
    SingletonComponent::Awake();
    // Only the instance in charge collects at startup; a duplicate would hold reminders that its
    // own Update never shows.
    if (IsInstance()) TakeDue();
}

void NotificationBanner::TakeDue() {
    for (platform::Notification& due : platform::Notifications::TakeDue(platform::WallClock::NowMs())) {
        platform::Log::Info("Notifications: " + std::to_string(due.id) + " \"" + due.text + "\" is due");
        waiting_.push_back(std::move(due));
    }
}

bool NotificationBanner::OnMap() const {
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active && active->name() == MapSelectionScript::kSceneName;
}

void NotificationBanner::Update() {
    if (!IsInstance() || !strip) return;
    const float dt = engine::Time::unscaledDeltaTime;
    // Unscaled time keeps both timers running when the game's time scale is zero.
    if ((sinceCheck_ += dt) >= kCheckSeconds) {
        sinceCheck_ = 0;
        TakeDue();
    }
    if (strip->activeSelf()) {
        if (!OnMap()) {
            // The entry is not popped here, so it gets its full time again later.
            strip->SetActive(false);  // the map was left early: the reminder waits for the next visit
            return;
        }
        if ((shownFor_ += dt) < kShowSeconds) return;
        strip->SetActive(false);  // shown once, then forgotten
        // Control falls through from here, so the next waiting reminder can appear in the same
        // frame.
        waiting_.pop_front();
    }
    if (waiting_.empty() || !OnMap()) return;
    title->text = waiting_.front().title;
    text->text = waiting_.front().text;
    shownFor_ = 0;
    strip->SetActive(true);
}

}  // namespace game
