#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace game {

// The outside services the consent step starts, in the order it starts them. Each step is a
// plain function so that a test can see the order and the consent flag.
struct ConsentServices {
    std::function<void(bool consent)> initializeMediation;
    std::function<void()> initializeRewardedVideos;
    std::function<void()> initializeRemoteValues;
    std::function<bool()> socialIsInitialized;
    std::function<void(std::function<void()> ready)> initializeSocial;  // locale "en_US"
    std::function<void()> activateApp;
    static ConsentServices Default();

    // Mediation with the consent flag, the rewarded videos, the remote values.
    void StartAds(bool consent) const;
    // Only with consent: the social SDK once, then the app's activation.
    void StartSocial(bool consent) const;
    // Both, for a start that skips the loading scene with consent taken as given.
    void StartAll(bool consent) const {
        StartAds(consent);
        StartSocial(consent);
    }
};

// The first step of the app: asks once for consent to personalised advertising, starts the
// services with or without it and moves the launch reminder forward.
class ConsentScript : public engine::Component {
public:
    // --- scene values and references ---
    std::string PrivacyPolicyLink;
    std::string TempPrivacyPolicyLink;  // the build's privacy link
    engine::Node* dilog = nullptr;
    engine::Component* title = nullptr;  // the loading screen's two animations
    engine::Component* canves = nullptr;
    int notificationDelay = 24;  // hours
    std::vector<std::string> notificationText;
    ConsentServices services = ConsentServices::Default();
    std::function<void()> onConsentStep;  // the scene starts its loading here

    void Start() override;

    // Button handlers.
    void openPrivacyPolicy();
    void Yes();
    void No();

    void InitilizedSDKs(bool consent);

    static constexpr int kNotificationId = 1111;
    static constexpr const char* kConsentKey = "ConsentAccepted";
    static constexpr const char* kMessageEnd = "🍔";
    // The message of the reminder: one of `texts` picked at random, with the burger at its end.
    static std::string ReminderMessage(const std::vector<std::string>& texts);
};

}  // namespace game
