/*
 * Drives the rewarded-video flow from a request to its payout, across a real change of scene. A
 * VideoCaller asks through AdsUtility and hears back through the static completed event, while
 * AdsScene builds both scenes, advances the frames and exposes what the player would see. A
 * derived fixture hands in the service and calls Start before using the node pointers, because the
 * scene builders fill them in. The event and the current service are shared by the whole process,
 * so set-up and tear-down both clear the event and tear-down takes the service away.
 */
#pragma once
// A boot scene with the rewarded-video component, its notice and its video screen, plus a
// "Restourent1" scene whose callers ask for videos the way the level and its offers do.
// Storage in a temp dir; the main-thread queue is drained before every frame, as the app does.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AdsService.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "services/AdmobRewardedAd.h"
#include "services/AdsUtility.h"
#include "services/RewardedVideoScreen.h"
#include "support/HeadlessTest.h"

namespace services_test {

// A caller of the protocol: subscribed while active, and paying out only while its own request
// is pending. `targeted` requests name its callback; the others let every callback run.
class VideoCaller : public engine::Component {
public:
    // Every enabling subscribes again and stores the id it is given. Ask and OnDisable rely on
    // that latest id, so a targeted request only makes sense while the component is enabled.
    void OnEnable() override {
        id = game::AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Add(
            *this, [this] { OnRewardedVideoComplete(); });
    }
    void OnDisable() override { game::AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Remove(id); }
    void Ask(bool targeted = true) {
        // Set before the request goes out: if the completion arrived within the call, a later
        // assignment would leave the reward unpaid and the request pending.
        pending = true;
        if (targeted)
            game::AdsUtility::showRewardedVideo(6, id);
        else
            game::AdsUtility::showRewardedVideo(6);
    }
    // `calls` counts every run of the callback and `grants` only the paid ones. After an
    // untargeted request by one caller, the other one's calls may rise while its grants must not.
    void OnRewardedVideoComplete() {
        ++calls;
        if (!pending) return;
        // Clearing the flag makes a second completion for the same request pay nothing.
        pending = false;
        ++grants;
    }
    game::RewardedVideoCompletedEvent::Id id = 0;
    bool pending = false;
    int calls = 0;
    int grants = 0;
};

// The service is borrowed, not owned, and must live until TearDown has finished. The constructor
// only stores the pointer, so a derived fixture may pass the address of its own member, which is
// constructed later.
class AdsScene : public testutil::HeadlessTest {
protected:
    static constexpr float kFrame = 0.05f;

    explicit AdsScene(platform::AdsService* service)
        : HeadlessTest(
              {.tag = "ads", .flushDelay = std::chrono::hours(1), .quietLog = true, .mainThread = true}),
          service_(service) {}

    void SetUp() override {
        HeadlessTest::SetUp();
        // Callbacks left by an earlier test would point to components that are gone, so the event
        // is emptied before any scene is loaded.
        game::AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Clear();
        platform::AdsService::SetCurrent(service_);
        engine::SceneManager::Register("Boot", [this](engine::Scene& s) { BuildBoot(s); });
        engine::SceneManager::Register("Restourent1", [this](engine::Scene& s) { BuildLevel(s); });
    }
    void TearDown() override {
        // The scenes go first, while the service is still current and the callers can still remove
        // their own ids. Only then are the shared pieces reset.
        HeadlessTest::TearDown();
        platform::AdsService::SetCurrent(nullptr);
        game::AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Clear();
    }

    // Loads the boot scene (the video service kept for the run), then the level scene.
    void Start() {
        engine::SceneManager::LoadScene("Boot");
        // The boot scene gets a frame of its own before the level replaces it, so the video
        // component has run once by then.
        Frame();
        engine::SceneManager::LoadScene("Restourent1");
        Frame();
    }
    void Frame(float dt = kFrame) {
        platform::MainThread::Drain();
        engine::Engine::Get().Step(dt);
    }
    void Run(float seconds, float dt = kFrame) {
        // The slack keeps rounding from adding a frame. Run(0.3f, 0.1f) sums to about 0.3000000045
        // after three frames, just below 0.3f at about 0.3000000119, and would otherwise step a
        // fourth time.
        for (double t = 0; t + 1e-6 < seconds; t += dt) Frame(dt);
    }

    void BuildBoot(engine::Scene& s) {
        engine::Node* n = s.root()->CreateChild("AdmobRewardedAd");
        ad = n->AddComponent<game::AdmobRewardedAd>();
        notice = n->CreateChild("notice");
        notice->size = {600, 200};
        notice->AddComponent<engine::Image>();
        notice->CreateChild("text")->AddComponent<engine::Text>()->text = "Video not available";
        engine::Node* sn = n->CreateChild("rewardedVideoScreen");
        sn->size = {1920, 1080};
        sn->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 1};
        screen = sn->AddComponent<game::RewardedVideoScreen>();
        screen->countdownText = sn->CreateChild("countdownText")->AddComponent<engine::Text>();
        closeBtn = sn->CreateChild("closeBtn");
        closeBtn->size = {100, 100};
        closeBtn->localPosition = {860, 490};
        closeBtn->AddComponent<engine::Image>();
        screen->closeBtn = closeBtn->AddComponent<engine::Button>();
        // The listener captures this pointer by value, so the button stays bound to the screen
        // built beside it even if the fixture's `screen` is assigned again.
        game::RewardedVideoScreen* sc = screen;
        screen->closeBtn->onClick.AddListener([sc] { sc->OnCloseBtnClicked(); });
        // The screen is switched off only after it is complete, and the component gets its pointer
        // while it is hidden.
        sn->SetActive(false);
        ad->videoScreen = screen;
    }
    void BuildLevel(engine::Scene& s) {
        engine::Node* canvas = s.root()->CreateChild("Canvas");
        level = canvas->CreateChild("EprisodeManager")->AddComponent<VideoCaller>();
        offers = canvas->CreateChild("SideOffersHandler")->AddComponent<VideoCaller>();
        // A button of the level itself. Its click count tells whether a tap reached the level or
        // was held back by something in front of it.
        behind = canvas->CreateChild("watchBtn");
        behind->size = {300, 120};
        behind->AddComponent<engine::Image>();
        behind->AddComponent<engine::Button>()->onClick.AddListener([this] { ++behindClicks; });
    }

    bool NoticeShown() const { return notice->activeSelf(); }
    bool Playing() const { return game::GameManager::Instance()->isRewadedAdPlaying; }

    platform::LogCapture log;
    platform::AdsService* service_;
    game::AdmobRewardedAd* ad = nullptr;
    game::RewardedVideoScreen* screen = nullptr;
    engine::Node* notice = nullptr;
    engine::Node* closeBtn = nullptr;
    engine::Node* behind = nullptr;
    VideoCaller* level = nullptr;
    VideoCaller* offers = nullptr;
    int behindClicks = 0;
};

}  // namespace services_test
