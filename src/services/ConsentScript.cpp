/*
 * Start renews the reminder, then either shows the dialog or, when an earlier yes is stored, goes
 * straight to InitilizedSDKs. Yes and No end in that same call, so services, title, canves and
 * onConsentStep are handled in one order whichever way the player got there. The actual starting
 * is done by the functions in ConsentServices, each checked before it is called, so a test may
 * leave some empty.
 */
#include "services/ConsentScript.h"

#include "engine/Node.h"
#include "engine/Random.h"
#include "platform/AdsService.h"
#include "platform/Analytics.h"
#include "platform/Browser.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/PlayerPrefs.h"
#include "services/AdmobRewardedAd.h"
#include "services/RemoteValues.h"

namespace game {
namespace {

// The social SDK of this machine: it only keeps whether it was started and writes the app's
// activation into its app-event log.
struct LocalSocial {
    bool initialized = false;
};
LocalSocial& Social() {
    static LocalSocial s;
    return s;
}

}  // namespace

ConsentServices ConsentServices::Default() {
    ConsentServices s;
    s.initializeMediation = [](bool consent) {
        platform::AdsService::Current().Initialize(platform::BuildSettings::Get().adAppId);
        platform::Log::Info(std::string("Ads:: mediation started ") + (consent ? "with" : "without") +
                            " consent to personalised ads");
        platform::Log::Info("RewardedVideo:: Call sent to load in Utills");
    };
    s.initializeRewardedVideos = [] {
        if (AdmobRewardedAd* ad = AdmobRewardedAd::Instance()) ad->Initilize();
    };
    s.initializeRemoteValues = [] { RemoteValues::Instance().Initialize(); };
    s.socialIsInitialized = [] { return Social().initialized; };
    s.initializeSocial = [](std::function<void()> ready) {
        Social().initialized = true;
        platform::Log::Info("Social:: started with locale en_US");
        if (ready) ready();
    };
    s.activateApp = [] {
        platform::Analytics::LogEvent(platform::Analytics::kAppEvents, "fb_mobile_activate_app");
    };
    return s;
}

// With no texts the message is the ending alone, which also keeps the random pick from indexing an
// empty list.
std::string ConsentScript::ReminderMessage(const std::vector<std::string>& texts) {
    if (texts.empty()) return kMessageEnd;
    return texts[engine::Random::Range(0, static_cast<int>(texts.size()))] + kMessageEnd;
}

void ConsentScript::Start() {
    const std::string message = ReminderMessage(notificationText);
    // The old reminder is cancelled and a new one set under the same id, so the delay counts from
    // the latest start: the default 24 hours become 86400 seconds.
    platform::Notifications::Cancel(kNotificationId);
    if (!platform::Notifications::Schedule(kNotificationId, static_cast<double>(notificationDelay) * 3600.0,
                                           "Sizzlora 🍳", message,
                                           platform::NotificationOptions::GameReminder({0, 0, 0, 255})))
        platform::Log::Error("Consent: the reminder notification could not be scheduled");
    if (platform::PlayerPrefs::GetInt(kConsentKey) == 0) {
        // Without a scene reference the first child becomes the dialog. It is kept in dilog, so
        // Yes and No hide the same node.
        if (!dilog && node()->childCount() > 0) dilog = node()->GetChild(0);
        if (dilog) dilog->SetActive(true);
    } else {
        InitilizedSDKs(true);
    }
}

void ConsentScript::openPrivacyPolicy() {
    const std::string& link = PrivacyPolicyLink.empty() ? TempPrivacyPolicyLink : PrivacyPolicyLink;
    if (link.empty()) {
        platform::Log::Error("Consent: no privacy-policy link is set in this build");
        return;
    }
    platform::Browser::Open(link);  // refusals are logged there
}

void ConsentScript::Yes() {
    // Stored before InitilizedSDKs, because onConsentStep runs inside it and whatever that
    // triggers can already read the answer.
    platform::PlayerPrefs::SetInt(kConsentKey, 1);
    InitilizedSDKs(true);
    if (dilog) dilog->SetActive(false);
}

// Nothing is stored here, so the next launch finds the key unchanged and shows the dialog again.
void ConsentScript::No() {
    InitilizedSDKs(false);
    if (dilog) dilog->SetActive(false);
}

void ConsentServices::StartAds(bool consent) const {
    if (initializeMediation) initializeMediation(consent);
    if (initializeRewardedVideos) initializeRewardedVideos();
    if (initializeRemoteValues) initializeRemoteValues();
}

void ConsentServices::StartSocial(bool consent) const {
    if (!consent) return;
    if (socialIsInitialized && socialIsInitialized()) {
        if (activateApp) activateApp();
    } else if (initializeSocial) {
        // A copy, so the callback does not depend on this ConsentServices object still existing
        // when ready is called.
        auto activate = activateApp;
        initializeSocial([activate] {
            if (activate) activate();
        });
    }
}

// onConsentStep comes last, after the services were asked to start and both components are on. A
// refusal leaves out only the social part; the ads start either way, with the flag passed on.
void ConsentScript::InitilizedSDKs(bool consent) {
    services.StartAds(consent);
    if (title) title->SetEnabled(true);
    if (canves) canves->SetEnabled(true);
    services.StartSocial(consent);
    if (onConsentStep) onConsentStep();
}

}  // namespace game
