/*
 * Builds the daily spin panel and hands its nodes, texts, prize lists and callbacks to a SpinWheel
 * controller, which the buttons call when tapped. The wheel is laid out from the prize table in
 * SpinWheelRules, and the same loop fills the controller's prize lists, so segment and prize share
 * one index. The prize dialog is built last inside the box to lie over the wheel. Alternative
 * controls and countdowns start switched off.
 */
#include "scenes/SpinWheelPanel.h"

#include <cmath>
#include <string>

#include "context/MapControls.h"
#include "engine/Node.h"
#include "rewards/SpinWheel.h"
#include "rewards/SpinWheelRules.h"
#include "scenes/BackKey.h"
#include "scenes/SceneKit.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec2;
using Rules = SpinWheelRules;

// Radii count from the wheel's centre: a disc reaches 230 + 95 = 325, just inside the rim at 330.
// Neighbouring disc centres lie about 176 apart, less than the side of 190, so the discs overlap
// slightly.
constexpr float kWheelSide = 660;
constexpr float kDiscRadius = 230;
constexpr float kDiscSide = 190;
constexpr float kPictureRadius = 250;
constexpr float kCaptionRadius = 180;
constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr engine::Color kSegmentA{0.99f, 0.84f, 0.42f, 1};
constexpr engine::Color kSegmentB{0.98f, 0.62f, 0.36f, 1};

// Ease-out curves: fast at first, slowing onto the prize. The rest angle is set exactly afterwards.
float OutCubic(float t) { return 1 - std::pow(1 - t, 3.0f); }
// Each curve maps 0 to 0 and 1 to 1 and expects t within that range. At t = 0.5 OutCubic gives
// 0.875, OutQuart 0.9375 and OutSine about 0.707.
float OutQuart(float t) { return 1 - std::pow(1 - t, 4.0f); }
float OutSine(float t) { return std::sin(t * 3.14159265f / 2); }

// Segment i is drawn i * 45 degrees clockwise from the top, so that turning the wheel by i * 45
// degrees (counter-clockwise) brings it under the pointer.
Vec2 OnWheel(int segment, float radius) {
    // Sine gives x and cosine y because the angle starts at the top: segment 2, at 90 degrees,
    // lands at (radius, 0), on the right.
    const float a = static_cast<float>(segment * Rules::AnglePerItem()) * kDegToRad;
    return {radius * std::sin(a), radius * std::cos(a)};
}

// Call once for each controller: the prize lists are appended to, not cleared.
Node* Wheel(Node* box, SpinWheel* wheel) {
    Node* w = kit::Child(box, "wheel", {0, 30}, {kWheelSide, kWheelSide});
    kit::Shape(w, "rim", {}, {kWheelSide, kWheelSide}, "circle", kit::palette::kPanelEdge);
    for (int i = 0; i < Rules::kSegments; ++i) {
        const WheelPrize& prize = Rules::kPrizes[i];
        // Positive rotation is counter-clockwise, so segment 2 is tilted by -90 and stands upright
        // once the wheel has turned by 90.
        const float facing = -static_cast<float>(i * Rules::AnglePerItem());
        // Segment nodes stay unrotated at the wheel's centre; their children carry the offsets, so
        // turning the wheel node moves everything together.
        Node* seg = kit::Child(w, "segment" + std::to_string(i), {}, {200, 300});
        // The disc behind the picture colours the segment.
        kit::Shape(seg, "disc", OnWheel(i, kDiscRadius), {kDiscSide, kDiscSide}, "circle",
                   i % 2 ? kSegmentB : kSegmentA);
        Node* picture = kit::Icon(seg, "picture", OnWheel(i, kPictureRadius), 96, prize.icon)->node();
        picture->localRotation = facing;
        engine::Text* caption = kit::TextBox(seg, "caption", OnWheel(i, kCaptionRadius), {200, 40},
                                             prize.caption, 26, kit::palette::kText, true);
        caption->node()->localRotation = facing;
        // Both lists must grow in step with the segments, or the dialog would show a prize other
        // than the one under the pointer.
        wheel->reward.push_back(Art::Icon(prize.icon, {220, 220}));
        wheel->rewardstring.push_back(prize.caption);
    }
    kit::Shape(w, "hub", {}, {150, 150}, "circle", kit::palette::kButton);
    return w;
}

void ClaimDialog(Node* box, SpinWheel* wheel) {
    Node* d = kit::Child(box, "claimRewardDialogue", {0, 0}, {700, 560});
    auto* back = d->AddComponent<engine::Image>();
    back->sprite = Art::Shape("panel", d->size);
    back->color = kit::palette::kPanel;
    kit::TextBox(d, "title", {0, 220}, {640, 70}, "YOU WON!", 56, kit::palette::kButton, true);
    // Picture and text start empty; the controller holds them to show the prize won.
    wheel->claimRewardImage = kit::Picture(d, "claimRewardImage", {}, {0, 40});
    wheel->rewardText =
        kit::TextBox(d, "rewardText", {0, -120}, {640, 60}, "", 48, kit::palette::kText, true);
    engine::Button* claim = kit::TextButton(d, "claimBtn", "CLAIM", {0, -210}, {300, 100});
    claim->node()->GetComponent<engine::Image>()->color = kit::palette::kButtonGreen;
    claim->onClick.AddListener([wheel] { wheel->giveReward(); });
    CloseOnBack(d, claim);  // Back takes the prize rather than leave it behind
    d->SetActive(false);
    wheel->claimRewardDialogue = d;
}

}  // namespace

SpinWheel* BuildSpinWheel(Node* parent, Node* outside, MapControls* map,
                          std::function<void()> startTutorial) {
    // The controller gets a node of its own beside the panel, so switching the panel off does not
    // switch the controller off.
    auto* wheel = kit::Child(parent, "SpinWheel")->AddComponent<SpinWheel>();
    Node* panel = kit::Panel(parent, "dailySpin", {1000, 1000});
    Node* box = panel->GetChild(0);
    box->localScale = {0.9f, 0.9f, 0.9f};  // the open animation grows it to 1, then settles at 0.9
    wheel->dailySpin = panel;
    kit::TextBox(box, "title", {0, 430}, {800, 80}, "DAILY SPIN", 64, kit::palette::kText, true);
    wheel->spin = Wheel(box, wheel);
    // The pointer above the wheel marks the prize at rest.
    Node* pointer = kit::Shape(box, "pointer", {0, 30 + kWheelSide / 2 - 10}, {70, 70}, "rounded",
                               kit::palette::kButtonRed)
                        ->node();
    // A quarter-turned square would look the same; 45 degrees stands it on a corner, pointing down
    // over the rim. Being a child of the box, it stays put while the wheel turns.
    pointer->localRotation = 45;
    engine::Button* spinBtn = kit::TextButton(box, "spinBtn", "SPIN", {0, -370}, {320, 110}, 52);
    spinBtn->node()->GetComponent<engine::Image>()->color = kit::palette::kButtonGreen;
    spinBtn->onClick.AddListener([wheel] { wheel->clickOnSpinbutton(); });
    wheel->spinBtn = spinBtn->node();
    // Shares the spin button's place, so only one of the two should be active at a time; this one
    // starts hidden.
    engine::Button* video =
        kit::TextButton(box, "watchVideoBtn", "WATCH VIDEO TO SPIN", {0, -370}, {520, 110}, 40);
    video->node()->GetComponent<engine::Image>()->color = kit::palette::kButtonBlue;
    video->onClick.AddListener([wheel] { wheel->ShowRewardedVideo(); });
    video->node()->SetActive(false);
    wheel->watchVideoBtn = video->node();
    Node* timer = kit::Child(box, "timer", {0, -450}, {600, 50});
    kit::TextBox(timer, "label", {-110, 0}, {300, 50}, "Free spin in", 34);
    wheel->Timer = kit::TextBox(timer, "Timer", {130, 0}, {220, 50}, "", 36, kit::palette::kText, true);
    timer->SetActive(false);
    // Closing goes through the controller rather than straight to the panel animation.
    kit::CloseButton(box, panel, {440, 430}, 90, [wheel] { wheel->clickOnCrossButton(); });
    ClaimDialog(box, wheel);
    if (outside) {
        // The countdown under the button's label while the next free spin is a while away.
        Node* t = kit::Child(outside, "wheelTimer", {0, -26}, {outside->size.x, 30});
        wheel->TimerText = kit::TextBox(t, "TimerText", {}, {outside->size.x - 20, 30}, "", 24,
                                        kit::palette::kButtonText, true);
        t->SetActive(false);
        // Makes room for the countdown: on a button 100 high the label's box becomes 60 high and
        // moves up by 14. This happens once, here, and stays while the countdown is hidden.
        if (engine::Node* label = outside->Find("label")) {
            label->localPosition.y += 14;
            label->size.y = outside->size.y - 40;
        }
    }
    wheel->animationCurves = {OutCubic, OutQuart, OutSine};
    // Without a map the callback stays unset. The raw pointer is captured, so the map must outlive
    // the wheel's use of it.
    if (map) wheel->setHeader = [map] { map->SetHeader(); };
    wheel->startTutorial = std::move(startTutorial);
    return wheel;
}

}  // namespace game
