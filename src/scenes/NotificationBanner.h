#pragma once
#include <deque>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "platform/Notifications.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

// The local reminders on this machine: a notification whose time has come is shown once, as a small
// strip over the world map, and then forgotten. Those due when the game starts are taken at boot,
// before the launch moves its reminder forward. It never takes a tap.
//
// Node paths: DontDestroyOnLoad/NotificationBanner/strip/{title, text}
class NotificationBanner : public engine::SingletonComponent<NotificationBanner> {
public:
    static NotificationBanner* Create(engine::Node* parent);

    engine::Node* strip = nullptr;
    engine::Text* title = nullptr;
    engine::Text* text = nullptr;

    void Awake() override;
    void Update() override;

    static constexpr float kShowSeconds = 4;
    static constexpr float kCheckSeconds = 1;  // how often a reminder coming due meanwhile is looked for
    const std::deque<platform::Notification>& waiting() const { return waiting_; }

private:
    void TakeDue();
    bool OnMap() const;

    std::deque<platform::Notification> waiting_;
    float shownFor_ = 0;
    float sinceCheck_ = 0;
};

}  // namespace game
