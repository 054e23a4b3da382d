// The consent step: the dialog until accepted, the services in order, the reminder and the link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/Browser.h"
#include "platform/Notifications.h"
#include "platform/PlayerPrefs.h"
#include "platform/WallClock.h"
#include "services/ConsentScript.h"
#include "support/HeadlessTest.h"
#include "support/Stepping.h"

namespace {

// Milliseconds, like the due time of the reminder that is compared with it.
constexpr int64_t kNow = 63844797600000;

// Replays the consent step over several app starts. Each Launch builds a new component whose
// services only write a word into `calls`, so a test can compare the order of the start-up. Stored
// preferences and `social` carry over from one launch to the next within a test.
class Consent : public testutil::HeadlessTest {
protected:
    Consent() : HeadlessTest({.tag = "consent", .quietLog = true}) {}
    void SetUp() override {
        HeadlessTest::SetUp();
        // Reminders are held outside the fixture, so those of an earlier test are dropped before
        // this one counts them.
        platform::Notifications::Unload();
        platform::WallClock::SetFixed(kNow);
        platform::Browser::SetOpener([this](const std::string& a) {
            opened.push_back(a);
            // Reports the address as opened; the test only records it and starts no browser.
            return true;
        });
    }
    void TearDown() override {
        // The opener captures this fixture and must be removed before the fixture is destroyed.
        platform::Browser::SetOpener({});
        platform::WallClock::Reset();
        platform::Notifications::Unload();
        HeadlessTest::TearDown();
    }
    void Launch(std::string link = "") {
        calls.clear();
        // The link is captured by value because the registered builder outlives this call.
        engine::SceneManager::Register("Loading", [this, link](engine::Scene& s) {
            engine::Node* n = s.root()->CreateChild("consent");
            consent = n->AddComponent<game::ConsentScript>();
            // The dialog has to be the first child, as DialogShown reads child 0. It starts
            // hidden, so seeing it later means that the component opened it.
            n->CreateChild("dilog")->SetActive(false);
            consent->PrivacyPolicyLink = link;
            consent->TempPrivacyPolicyLink = "https://sizzlora.example/privacy";
            consent->notificationText = {"Your customers are hungry!"};
            game::ConsentServices& sv = consent->services;
            sv.initializeMediation = [this](bool c) { calls.push_back(c ? "ads+" : "ads-"); };
            sv.initializeRewardedVideos = [this] { calls.push_back("videos"); };
            sv.initializeRemoteValues = [this] { calls.push_back("remote"); };
            sv.socialIsInitialized = [this] { return social; };
            // The social SDK answers at once, within the call. That is why "activate" directly
            // follows "social" in the expected order, and why later launches find it initialized.
            sv.initializeSocial = [this](std::function<void()> ready) {
                calls.push_back("social");
                social = true;
                ready();
            };
            sv.activateApp = [this] { calls.push_back("activate"); };
        });
        engine::SceneManager::LoadScene("Loading");
        testutil::StepFrames(2, 1.0f / 60);
    }
    bool DialogShown() { return consent->node()->GetChild(0)->activeSelf(); }
    game::ConsentScript* consent = nullptr;
    std::vector<std::string> calls, opened;
    bool social = false;
};

TEST_F(Consent, NoStartsWithoutConsentAndTheDialogReturns) {
    Launch();
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(calls.empty());
    // Refusing still starts ads, videos and remote values, but ads are told that there is no
    // consent and the social SDK is left out. The refusal is not stored as an acceptance, so the
    // next launch asks again.
    consent->No();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(calls, (std::vector<std::string>{"ads-", "videos", "remote"}));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("ConsentAccepted"), 0);
    Launch();
    EXPECT_TRUE(DialogShown());
    consent->Yes();
    // After acceptance the social SDK is initialized first and activated once it is ready.
    EXPECT_EQ(calls, (std::vector<std::string>{"ads+", "videos", "remote", "social", "activate"}));
    Launch();  // accepted: no dialog, everything at once, the social SDK only activated
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(calls, (std::vector<std::string>{"ads+", "videos", "remote", "activate"}));
}

// Two launches an hour apart must leave one reminder, not two. The second launch moves it to 24
// hours after itself, which is 25 hours after kNow.
TEST_F(Consent, ReminderMovesForwardWithTheOneText) {
    Launch();
    platform::WallClock::SetFixed(kNow + 3600000);
    Launch();
    auto list = platform::Notifications::Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 1111);
    EXPECT_EQ(list[0].dueMs, kNow + 3600000 + 24 * 3600000LL);
    // With a single entry in notificationText the result is fixed, however an entry is picked. The
    // emoji is added to the text by the component.
    EXPECT_EQ(list[0].text, "Your customers are hungry!🍔");
    EXPECT_EQ(list[0].title, "Sizzlora 🍳");
    EXPECT_EQ(list[0].options.color, (platform::NotificationRgba{0, 0, 0, 255}));
}

TEST_F(Consent, EmptyLinkOpensTheBuiltInOne) {
    for (std::string link : {"", "https://example.org/policy"}) {
        // Cleared for each pass, so the size check counts only the address opened for this link.
        opened.clear();
        Launch(link);
        consent->openPrivacyPolicy();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], link.empty() ? "https://sizzlora.example/privacy" : link);
    }
}

}  // namespace
