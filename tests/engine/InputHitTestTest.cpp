/*
 * Sends taps, presses and drags through Input to small scenes without a window and checks who
 * receives them. A point is first matched to the topmost picture that takes raycasts, by draw
 * order; the event then goes to the nearest handler on that node or above it. Tap and TapAt return
 * the picture that was hit, which need not be the node aimed at or the one that reacts. Press,
 * move and release share state inside Input, so a test that presses also releases before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HeadlessSceneFixture.h"
#include "engine/DrawOrder.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// Counts what the pointer delivers.
class Recorder : public Component, public PointerHandler {
public:
    // Kept in order of arrival, so a test can check the sequence as well as single events.
    std::vector<std::string> events;
    // The answer given by HandlesDrag; the drag test turns it on to receive begin, drag and end.
    bool drags = false;
    void OnPointerDown(Vec2) override { events.push_back("down"); }
    void OnPointerUp(Vec2) override { events.push_back("up"); }
    void OnPointerClick(Vec2) override { events.push_back("click"); }
    void OnBeginDrag(Vec2) override { events.push_back("begin"); }
    // Adds up the deltas, so the total can be compared with the way the pointer went.
    void OnDrag(Vec2 delta, Vec2) override {
        events.push_back("drag");
        dragged = dragged + delta;
    }
    void OnEndDrag(Vec2) override { events.push_back("end"); }
    bool HandlesDrag() const override { return drags; }
    Vec2 dragged;
};

}  // namespace

class InputHitTestTest : public HeadlessSceneFixture {
protected:
    // A 200 x 100 button with its own picture as raycast target.
    Node* MakeButton(const std::string& name, Vec3 at, int* clicks, Node* parent = nullptr) {
        // Positions are centres, so this button reaches 100 to either side and 50 up and down. The
        // listener keeps the pointer to the caller's counter, which must live as long as the
        // button can be clicked.
        Node* n = Make(name, at, {200, 100}, parent);
        n->AddComponent<Image>();
        n->AddComponent<Button>()->onClick.AddListener([clicks] { ++*clicks; });
        return n;
    }
    // A full-screen panel whose background takes taps.
    Node* MakePanel(const std::string& name) {
        // Has a picture but no handler: it can stop a tap without reacting to it.
        Node* panel = Make(name, {}, {1920, 1080});
        panel->AddComponent<Image>();
        return panel;
    }
};

TEST_F(InputHitTestTest, OpenPanelBlocksTheButtonBehindIt) {
    int clicks = 0;
    Node* play = MakeButton("play", {100, 0, 0}, &clicks);
    Node* panel = MakePanel("pausePanel");
    // Tap aims at the middle of play, but the panel is the later sibling and so lies on top. The
    // result names the panel, and the click is lost instead of falling through to the button.
    EXPECT_EQ(Input::Tap(play), panel);
    EXPECT_EQ(clicks, 0);
    panel->SetActive(false);
    EXPECT_EQ(Input::Tap(play), play);
    EXPECT_EQ(clicks, 1);
}

// The cover is created after the button and lies over it, so it blocks unless the case changes
// something. It hangs under a holder of its own so that cases can also switch off or reorder its
// parent.
TEST_F(InputHitTestTest, WhatLetsATapThrough) {
    struct Case {
        std::string name;
        // Changes the cover or its holder just before the tap.
        void (*cover)(Node*);
        bool reachesButton;
    };
    const std::vector<Case> cases = {
        {"raycast target", [](Node*) {}, false},
        {"not a raycast target", [](Node* c) { c->GetComponent<Image>()->raycastTarget = false; }, true},
        {"graphic disabled", [](Node* c) { c->GetComponent<Image>()->SetEnabled(false); }, true},
        {"node switched off", [](Node* c) { c->SetActive(false); }, true},
        {"parent switched off", [](Node* c) { c->parent()->SetActive(false); }, true},
        {"cover drawn first (lower sorting order)", [](Node* c) { c->parent()->sortingOrder = -1; }, true},
        {"cover elsewhere",
         [](Node* c) {
             // 300 wide around x = 900 the cover starts at 750, far from the button, which ends at
             // 100.
             c->localPosition = {900, 0, 0};
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Node* button = MakeButton("button", {0, 0, 0}, &clicks);
        Node* holder = Make("holder");
        Node* cover = Make("cover", {}, {300, 300}, holder);
        cover->AddComponent<Image>();
        c.cover(cover);
        Input::Tap(button);
        EXPECT_EQ(clicks, c.reachesButton ? 1 : 0);
        button->Destroy();
        holder->Destroy();
        // Destroyed nodes are freed at the end of a frame, so one step clears this case before the
        // next builds its own.
        Step(0.01f);
    }
}

// All the buttons share one spot, so only draw order decides. With equal orders the later sibling
// wins; order 1 lifts first above second; order 2 lifts second back together with its child, and
// the child lies over its parent.
TEST_F(InputHitTestTest, SortingOrderBeatsSiblingIndexAndChildrenDrawOverParents) {
    int a = 0, b = 0;
    Node* first = MakeButton("first", {}, &a);
    Node* second = MakeButton("second", {}, &b);
    EXPECT_EQ(Input::HitTest({0, 0}), second);
    first->sortingOrder = 1;
    EXPECT_EQ(Input::HitTest({0, 0}), first);
    int c = 0;
    Node* inner = MakeButton("inner", {}, &c, second);
    second->sortingOrder = 2;
    EXPECT_EQ(Input::HitTest({0, 0}), inner);

    std::vector<Node*> order = DrawOrder::Collect();
    // The list runs from back to front, so a smaller index means drawn earlier and covered by what
    // follows.
    auto at = [&](Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_LT(at(root()), at(first));
    EXPECT_LT(at(first), at(second));
    EXPECT_LT(at(second), at(inner));
}

TEST_F(InputHitTestTest, PersistentSceneDrawsOverTheActiveScene) {
    int sceneClicks = 0, keptClicks = 0;
    Node* kept = Make("kept");
    MakeButton("keptButton", {}, &keptClicks, kept);
    Node* sceneButton = MakeButton("sceneButton", {}, &sceneClicks);
    sceneButton->sortingOrder = 100;  // orders siblings, not scenes
    // Moves kept to the persistent scene. Had it stayed a sibling, sceneButton would win by its
    // order of 100.
    DontDestroyOnLoad(kept);
    Input::TapAt({0, 0});
    EXPECT_EQ(keptClicks, 1);
    EXPECT_EQ(sceneClicks, 0);
}

// The parent's scale acts on offset and size alike: 100 + 10 * 2 puts the centre at 120, and the
// rectangle spans 20 to 220 in x and -25 to 25 in y. Apart from the centre, the points lie one
// unit inside or outside an edge.
TEST_F(InputHitTestTest, ContainsPointUsesWorldPositionAndScale) {
    Node* parent = Make("parent", {100, 0, 0});
    parent->localScale = {2, 0.5f, 1};
    Node* n = Make("n", {10, 0, 0}, {100, 100}, parent);  // world centre (120, 0), 200 x 50
    auto* g = n->AddComponent<Image>();
    struct Case {
        Vec2 point;
        bool inside;
    };
    for (const Case& c : std::vector<Case>{{{120, 0}, true},
                                           {{219, 24}, true},
                                           {{221, 0}, false},
                                           {{120, 26}, false},
                                           {{21, -24}, true},
                                           {{19, 0}, false}}) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(g->ContainsPoint(c.point), c.inside);
    }
}

// The button has no picture of its own, so the tap hits its child and climbs to the parent for a
// handler. That is why the result is the icon while the button counts the click.
TEST_F(InputHitTestTest, TapGoesToTheNearestHandlerAboveThePicture) {
    int clicks = 0;
    Node* button = Make("button", {}, {200, 100});
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Node* label = Make("icon", {}, {200, 100}, button);
    label->AddComponent<Image>();
    EXPECT_EQ(Input::Tap(button), label);
    EXPECT_EQ(clicks, 1);
}

// Switching off interactable stops the click but not the hit: the front button still takes the
// tap, and the one behind gets nothing.
TEST_F(InputHitTestTest, ButtonThatIsNotInteractableSwallowsTheTap) {
    int behind = 0, front = 0;
    MakeButton("behind", {}, &behind);
    Node* frontNode = MakeButton("front", {}, &front);
    frontNode->GetComponent<Button>()->interactable = false;
    Input::TapAt({0, 0});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 0);
}

// A click needs both ends on the same handler. From -5 to 5 the pointer crosses from a to b, so
// neither counts; from -50 to -45 it stays on a.
TEST_F(InputHitTestTest, ClickNeedsTheReleaseOverThePressedHandler) {
    int a = 0, b = 0;
    MakeButton("a", {-100, 0, 0}, &a);  // side by side, touching at x = 0
    MakeButton("b", {100, 0, 0}, &b);
    Input::PointerDown({-5, 0});
    Input::PointerUp({5, 0});  // within the drag threshold, but over the other button
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    Input::PointerDown({-50, 0});
    Input::PointerMove({-45, 0});
    Input::PointerUp({-45, 0});  // a wobble within the threshold is still a tap
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

// A held button shows its press by a darker picture and takes its own colour back on release; a colour
// set meanwhile (a button turned grey while held) stays, and a button that is not interactable shows
// no press.
TEST_F(InputHitTestTest, AHeldButtonDarkensUntilReleased) {
    int clicks = 0;
    Node* n = MakeButton("b", {}, &clicks);
    auto* image = n->GetComponent<Image>();
    image->color = {1.0f, 0.5f, 0.25f, 0.9f};
    // The shade is the resting colour times 0.8 in red, green and blue, such as 0.5 to 0.4; alpha
    // stays as it was. The products are compared with a tolerance, the untouched alpha exactly.
    const Color rest = image->color, shade = {0.8f, 0.4f, 0.2f, 0.9f};
    Input::PointerDown({0, 0});
    EXPECT_NEAR(image->color.r, shade.r, 1e-5f);
    EXPECT_NEAR(image->color.g, shade.g, 1e-5f);
    EXPECT_NEAR(image->color.b, shade.b, 1e-5f);
    EXPECT_EQ(image->color.a, rest.a);
    Input::PointerUp({0, 0});
    EXPECT_EQ(image->color, rest);
    EXPECT_EQ(clicks, 1);

    // The colour changes during the press, so the release must not bring back the one remembered
    // from before it.
    Input::PointerDown({0, 0});
    image->color = Color{0.5f, 0.5f, 0.5f, 1};
    Input::PointerUp({0, 0});
    EXPECT_EQ(image->color, (Color{0.5f, 0.5f, 0.5f, 1}));

    n->GetComponent<Button>()->interactable = false;
    image->color = rest;
    Input::PointerDown({0, 0});
    EXPECT_EQ(image->color, rest);
    Input::PointerUp({0, 0});
    EXPECT_EQ(image->color, rest);
}

// The two middle cases sit one unit either side of the threshold. Beyond it the press becomes a
// drag and can no longer end as a click, and the handler hears up before end.
TEST_F(InputHitTestTest, DragPastTheThresholdIsNoClick) {
    struct Case {
        float move;
        bool click;
    };
    for (const Case& c : std::vector<Case>{
             {0, true}, {Input::kDragThreshold - 1, true}, {Input::kDragThreshold + 1, false}, {80, false}}) {
        SCOPED_TRACE(c.move);
        Node* n = Make("pad", {}, {400, 400});
        n->AddComponent<Image>();
        auto* rec = n->AddComponent<Recorder>();
        rec->drags = true;
        Input::PointerDown({0, 0});
        Input::PointerMove({c.move, 0});
        Input::PointerUp({c.move, 0});
        bool clicked = std::find(rec->events.begin(), rec->events.end(), "click") != rec->events.end();
        EXPECT_EQ(clicked, c.click);
        if (!c.click) {
            std::vector<std::string> expected = {"down", "begin", "drag", "up", "end"};
            EXPECT_EQ(rec->events, expected);
            // The single move carries the full distance, with nothing taken off for the threshold,
            // so content does not lag behind the pointer.
            EXPECT_FLOAT_EQ(rec->dragged.x, c.move);  // the first step covers the way from the press
        }
        EXPECT_FALSE(Input::pointerPressed());
        n->Destroy();
        Step(0.01f);
    }
}

// The drag passes over the button to the list above it. The content is 600 taller than the view,
// so the whole pull of 100 fits and takes it from -300 to -200. The button also gives up its
// press, or it would stay darkened.
TEST_F(InputHitTestTest, DragOnAButtonInsideAListScrollsTheList) {
    Node* view = Make("view", {}, {400, 400});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    Node* content = Make("content", {0, -300, 0}, {400, 1000}, view);  // top edges meet
    scroll->content = content;
    int clicks = 0;
    // 300 within content that sits at -300 puts the button at world y = 0, right under the press.
    MakeButton("level1", {0, 300, 0}, &clicks, content);
    Input::PointerDown({0, 0});
    Input::PointerMove({0, 50});
    Input::PointerMove({0, 100});
    Input::PointerUp({0, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->localPosition.y, -200, 1e-3f);
    EXPECT_FALSE(content->GetChild(0)->GetComponent<Button>()->pressed());
}

// The press remembers its handler across frames, and here that handler is freed before the next
// move. The later events must reach nobody, yet the release still has to clear the pressed state
// for the next press.
TEST_F(InputHitTestTest, HandlerDestroyedDuringThePressIsLeftAlone) {
    Node* n = Make("pad", {}, {400, 400});
    n->AddComponent<Image>();
    n->AddComponent<Recorder>();
    Input::PointerDown({0, 0});
    n->Destroy();
    Step(0.01f);  // freed at the end of the frame
    Input::PointerMove({100, 0});
    Input::PointerUp({100, 0});
    EXPECT_FALSE(Input::pointerPressed());
}

// The scene holds no picture, so a far point finds nothing, and a null target gives null too.
TEST_F(InputHitTestTest, TapOnNothingReturnsNull) {
    EXPECT_EQ(Input::TapAt({5000, 5000}), nullptr);
    EXPECT_EQ(Input::Tap(nullptr), nullptr);
}

// A level button loads the next scene from its click; the tap must not touch the freed scene.
TEST_F(InputHitTestTest, ClickThatSwitchesTheSceneIsSafe) {
    SceneManager::Register("Next", [](Scene& s) { s.root()->CreateChild("there"); });
    int clicks = 0;
    Node* go = MakeButton("go", {}, &clicks);
    // Listeners add up: the counter from MakeButton stays, so clicks shows that the tap was
    // delivered once.
    go->GetComponent<Button>()->onClick.AddListener([] { SceneManager::LoadScene("Next"); });
    Input::Tap(go);
    Step(0.02f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    // The new scene has only a node without a picture, so a hit here would mean the old button was
    // still being found.
    EXPECT_EQ(Input::TapAt({0, 0}), nullptr);
}
