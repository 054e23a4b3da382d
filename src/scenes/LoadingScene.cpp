/*
 * Lays out the app's opening scene in code and wires its two working components together: the
 * consent step and the loader. The build runs in one pass, first the visible canvas, then the
 * consent dialog, then the loader that is given the canvas's tip text and fill bar. Control then
 * passes through callbacks: the dialog's buttons call into the consent component, whose
 * onConsentStep starts the loading. The title and cook animations are handed to the consent
 * component switched off.
 */
#include "scenes/LoadingScene.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/ui/Focus.h"
#include "platform/BuildSettings.h"
#include "scenes/SceneKit.h"
#include "services/AssetsLoadingScript.h"
#include "services/ConsentScript.h"

namespace game {
namespace {

using engine::Node;

// Nothing here picks a tip: the whole list goes to the loader together with the text box, which
// starts empty.
const std::vector<std::string> kInstructions = {
    "Tap the kitchen and the tables: the waiter walks the loop for you.",
    "Serve every customer before their patience runs out for a happy tip.",
    "Spin the daily wheel on the map for free coins, gems and supplies.",
};

// These go to the consent component along with the notification delay, not to the loader.
const std::vector<std::string> kReminderTexts = {
    "Your customers are hungry! Come back and serve them",
    "The grill is hot and the tables are set",
    "A new day, a new menu: your restaurant is waiting",
};

// A drawn animation that stays still until the consent step switches it on.
engine::Animator* WaitingAnimation(Node* n, const char* state) {
    auto* animator = n->AddComponent<engine::Animator>();
    // The state is chosen before the animator is disabled, so whoever enables it later need not
    // know the state's name.
    animator->Play(state);
    animator->SetEnabled(false);
    return animator;
}

ConsentScript* BuildConsent(Node* root) {
    Node* n = root->CreateChild("ConsentScript");
    auto* consent = n->AddComponent<ConsentScript>();
    Node* dilog = kit::Panel(n, "dilog", {1100, 620});
    // Child 0 of a panel is its content box; the widgets hang from it, which gives the node paths
    // listed in the header.
    Node* box = dilog->GetChild(0);
    kit::TextBox(box, "title", {0, 220}, {1000, 80}, "Your privacy", 60, kit::palette::kText, true);
    kit::TextBox(box, "message", {0, 70}, {960, 200},
                 "We show rewarded videos. May we use your data to show you ads that suit you? "
                 "You can read how we use it in our privacy policy.",
                 36);
    kit::TextButton(box, "privacyBtn", "PRIVACY POLICY", {0, -90}, {440, 80}, 34)
        ->onClick.AddListener([consent] { consent->openPrivacyPolicy(); });
    // YES and NO mirror each other about the centre: 260 wide at 180 and -180, their inner edges
    // stand at 50 and -50, leaving a gap of 100.
    engine::Button* yes = kit::TextButton(box, "yesBtn", "YES", {180, -220}, {260, 100});
    yes->onClick.AddListener([consent] { consent->Yes(); });
    engine::Button* no = kit::TextButton(box, "noBtn", "NO", {-180, -220}, {260, 100});
    no->node()->GetComponent<engine::Image>()->color = kit::palette::kButtonGrey;
    no->onClick.AddListener([consent] { consent->No(); });
    consent->dilog = dilog;
    consent->PrivacyPolicyLink = "";  // the build's link stands
    consent->TempPrivacyPolicyLink = platform::BuildSettings::Get().privacyPolicyAddress;
    consent->notificationDelay = 24;
    consent->notificationText = kReminderTexts;
    return consent;
}

}  // namespace

void LoadingScene::Build(engine::Scene& scene) {
    Node* root = scene.root();
    Node* canvas = kit::Child(root, "Canvas", {}, kit::kCanvas);
    canvas->AddComponent<engine::FocusNavigator>();  // the consent's buttons by keys and pads
    kit::Shape(canvas, "background", {}, kit::kCanvas, "rect", kit::palette::kWall);
    Node* title =
        kit::TextBox(canvas, "title", {0, 260}, {1400, 200}, "Sizzlora", 150, kit::palette::kButton, true)
            ->node();
    Node* cook = kit::Icon(canvas, "cook", {0, 40}, 220, "cook")->node();
    engine::Text* tip = kit::TextBox(canvas, "ShowText", {0, -230}, {1500, 70}, "", 40);
    engine::Image* fill = kit::Bar(canvas, "loadingBar", {0, -330}, {1000, 60}, 0, kit::palette::kButton);

    ConsentScript* consent = BuildConsent(root);
    consent->title = WaitingAnimation(title, "attention");
    // Despite its name, canves receives the cook's animator, not the canvas.
    consent->canves = WaitingAnimation(cook, "idle");

    auto* loading = root->CreateChild("AssetsLoadingScript")->AddComponent<AssetsLoadingScript>();
    // The loader's fields are filled before the consent callback is attached, so a start through
    // it finds the tips, text and bar in place.
    loading->Instructions = kInstructions;
    loading->ShowText = tip;
    loading->FillBar = fill;
    // The map loads once the player has answered (or at once when consent was given before).
    consent->onConsentStep = [loading] { loading->StartLoading(); };
}

}  // namespace game
