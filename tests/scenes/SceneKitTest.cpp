// The kit's makers where a fault would cost the player a tap: a list longer than its view, the
// tutorial's pointing hand and the HUD counters the level fills in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "scenes/SceneKit.h"
#include "support/HeadlessTest.h"
#include "support/SceneKit.h"

namespace {

using engine::Node;
using engine::Vec2;
namespace kit = game::kit;

class SceneKitTest : public testutil::HeadlessTest {
protected:
    SceneKitTest() : HeadlessTest({.storage = false, .runState = false, .quietLog = true}) {}
    void SetUp() override {
        HeadlessTest::SetUp();
        root = testutil::LoadScene("KitScene", [](engine::Scene&) {});
    }
    // A button of the list at `at` in the content that counts its clicks.
    void AddButton(Node* content, const std::string& name, Vec2 at) {
        kit::TextButton(content, name, name, at, {300, 80})->onClick.AddListener([this, name] {
            clicks.push_back(name);
        });
    }
    static void Drag(Vec2 from, Vec2 to) {
        engine::Input::PointerDown(from);
        engine::Input::PointerMove(to);
        engine::Input::PointerUp(to);
    }
    static Vec2 World(const Node* n) { return {n->position().x, n->position().y}; }

    Node* root = nullptr;
    std::vector<std::string> clicks;
};

// A list of two buttons, 400 x 300 in view over 900 of content, laid out along the list's axis: the
// first row near the start, the second further in, empty content between them.
TEST_F(SceneKitTest, AListLongerThanItsViewScrollsFromWhereverTheDragStarts) {
    struct Case {
        const char* what;
        bool horizontal;
        float from, to;  // along the list's axis, in the view's frame
        float moved;     // how far the content follows
        std::vector<std::string> clicks;
    };
    // Vertical: the first row sits at y 50, the gap at -50. Horizontal: the first row at x -50.
    const std::vector<Case> cases = {
        {"drag up on the empty content", false, -50, 50, 100, {}},
        {"drag up from a button", false, 50, 150, 100, {}},
        {"drag down past the start stays at the start", false, 50, -100, 0, {}},
        {"a tap on a button clicks it", false, 50, 50, 0, {"first"}},
        {"drag left from a button", true, -50, -170, -120, {}},
        {"drag right past the start stays at the start", true, -50, 100, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        clicks.clear();
        const Vec2 viewSize = c.horizontal ? Vec2{300, 400} : Vec2{400, 300};
        const Vec2 contentSize = c.horizontal ? Vec2{900, 400} : Vec2{400, 900};
        engine::ScrollRect* list = kit::ScrollList(root, "list", {}, viewSize, contentSize, c.horizontal);
        // Content-local: the start edge is at +-450, the view's start edge at +-150 from the view's centre.
        const auto along = [&](float d) { return c.horizontal ? Vec2{d, 0} : Vec2{0, d}; };
        const float start = c.horizontal ? -1 : 1;  // lists read from the left and from the top
        AddButton(list->content, "first", along(start * 350));
        AddButton(list->content, "second", along(start * 150));
        const Vec2 before = World(list->content);
        EXPECT_NEAR(c.horizontal ? list->normalizedPosition().x : list->normalizedPosition().y,
                    c.horizontal ? 0 : 1, 1e-4f)
            << "a list shows its start first";

        Drag(along(c.from), along(c.to));
        const Vec2 after = World(list->content);
        EXPECT_NEAR(c.horizontal ? after.x - before.x : after.y - before.y, c.moved, 1e-3f);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(SceneKitTest, ThePointingHandNeverTakesTheTapItPointsAt) {
    engine::Button* play = kit::TextButton(root, "PlayBtn", "PLAY", {200, -100});
    int played = 0;
    play->onClick.AddListener([&] { ++played; });
    Node* hand = kit::PointingHand(root);
    // The hand's fingertip (the middle of its bottom edge) on the button, as the tutorial places it.
    const engine::Vec3 tip = play->node()->position();
    hand->SetPosition({tip.x, tip.y + hand->size.y / 2, tip.z});
    hand->SetActive(true);
    // The hand is drawn over the button and covers its top half, where a player's tap lands too.
    const Vec2 underTheHand = World(play->node()) + Vec2{0, 30};
    EXPECT_EQ(engine::Input::HitTest(underTheHand), play->node());
    engine::Input::TapAt(underTheHand);
    engine::Input::Tap(play->node());
    EXPECT_EQ(played, 2);
}

TEST_F(SceneKitTest, AHudCounterKeepsItsTextWhereCallersFindItAndInsideItsPlate) {
    Node* hud = kit::Child(root, "HUD");
    engine::Text* coins = kit::HudCounter(hud, "coinsText", "coinIcon", "coin", "0", {-770, 492}, 300);
    EXPECT_EQ(hud->Find("coinsText"), coins->node());
    Node* plate = hud->Find("coinsTextPlate");
    Node* icon = hud->Find("coinIcon");
    ASSERT_TRUE(plate && icon);
    // Plate behind, then icon and text side by side within it, so nothing hangs over the edge.
    const auto left = [](const Node* n) { return n->position().x - n->size.x / 2; };
    const auto right = [](const Node* n) { return n->position().x + n->size.x / 2; };
    EXPECT_LT(plate->GetSiblingIndex(), coins->node()->GetSiblingIndex());
    EXPECT_GE(left(icon), left(plate));
    EXPECT_LE(right(icon), left(coins->node()));
    EXPECT_LE(right(coins->node()), right(plate));
    EXPECT_LE(coins->node()->size.y, plate->size.y);
    // The HUD never eats taps meant for the kitchen under it.
    EXPECT_EQ(engine::Input::HitTest(World(coins->node())), nullptr);
    EXPECT_EQ(engine::Input::HitTest(World(icon)), nullptr);
}

}  // namespace
