#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "HeadlessSceneFixture.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

// A 400 x 400 view over a 400 x 1000 list; the list starts with its top edge at the view's top.
class UiScrollRectTest : public HeadlessSceneFixture {
protected:
    void SetUp() override {
        HeadlessSceneFixture::SetUp();
        view = Make("view", {}, {400, 400});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        content = Make("content", {0, -300, 0}, {400, 1000}, view);
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vec2 p) { changes.push_back(p); });
    }
    void Drag(Vec2 from, Vec2 to) {
        Input::PointerDown(from);
        Input::PointerMove(to);
        Input::PointerUp(to);
    }
    Node* view = nullptr;
    Node* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vec2> changes;
};

TEST_F(UiScrollRectTest, DragMovesTheContentWithinItsBounds) {
    struct Case {
        float dragY, contentY, normalizedY;
    };
    // From the top (content y -300, normalized 1): dragging up shows more of the bottom.
    for (const Case& c : std::vector<Case>{{100, -200, 5.0f / 6}, {600, 300, 0}, {-50, -300, 1}}) {
        SCOPED_TRACE(c.dragY);
        content->localPosition = {0, -300, 0};
        Drag({0, 0}, {0, c.dragY});
        EXPECT_NEAR(content->localPosition.y, c.contentY, 1e-3f);
        EXPECT_NEAR(scroll->normalizedPosition().y, c.normalizedY, 1e-5f);
        EXPECT_FLOAT_EQ(content->localPosition.x, 0);  // horizontal scrolling is off
    }
}

TEST_F(UiScrollRectTest, NormalizedPositionPlacesTheContent) {
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(content->localPosition.y, 300, 1e-3f);  // bottom edges meet
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->localPosition.y, 0, 1e-3f);
    scroll->SetNormalizedPosition({0, 7});
    EXPECT_NEAR(content->localPosition.y, -300, 1e-3f);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_FLOAT_EQ(changes[1].y, 0.5f);
    scroll->SetNormalizedPosition({0, 1});  // already there: no change reported
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(UiScrollRectTest, ContentSmallerThanTheViewStaysAtTheTop) {
    content->size = {400, 200};
    content->localPosition = {0, 0, 0};
    Drag({0, 0}, {0, -150});
    EXPECT_NEAR(content->localPosition.y, 100, 1e-3f);  // top edges meet
}

TEST_F(UiScrollRectTest, ScrollbarHandleFollowsAndDragsTheList) {
    Node* barNode = Make("bar", {300, 0, 0}, {20, 400});
    barNode->AddComponent<Image>();
    auto* bar = barNode->AddComponent<Scrollbar>();
    bar->target = scroll;
    bar->handle = Make("handle", {}, {20, 0}, barNode);
    bar->LateUpdate();
    EXPECT_NEAR(bar->handle->size.y, 160, 1e-3f);        // view / content of the bar's length
    EXPECT_NEAR(bar->handle->position().y, 120, 1e-3f);  // at the top
    Drag({300, 0}, {300, -240});                         // the whole travel down
    bar->LateUpdate();
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-5f);
    EXPECT_NEAR(bar->handle->position().y, -120, 1e-3f);
}

// The mouse wheel and the arrow keys scroll the list under the pointer; a horizontal strip takes
// either wheel axis.
TEST_F(UiScrollRectTest, TheWheelAndTheArrowKeysScrollTheList) {
    struct Case {
        bool horizontal;
        Vec2 steps;
        float moved;  // along the scrolling axis, in canvas units
    };
    const Case cases[] = {
        {false, {0, -1}, 120},  // wheel towards the player: further down the list
        {false, {0, 1}, -120},  // away: back up
        {true, {0, -1}, -120},  // a strip: towards the player shows more of the right end
        {true, {1, 0}, -120},   // the wheel's own sideways turn, to the right
        {true, {0, 2}, 240},    // away from the player: back to the left end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps.x) + "," + std::to_string(c.steps.y));
        scroll->horizontal = c.horizontal;
        scroll->vertical = !c.horizontal;
        content->size = c.horizontal ? Vec2{1000, 400} : Vec2{400, 1000};
        content->localPosition = {0, 0, 0};
        Input::Scroll({0, 0}, c.steps);
        const Vec3 after = content->localPosition;
        EXPECT_NEAR(c.horizontal ? after.x : after.y, c.moved, 1e-3f);
    }
    Input::Scroll({900, 900}, {0, -1});  // over nothing: nothing moves
    EXPECT_NEAR(content->localPosition.x, 240, 1e-3f);
    Input::Scroll({0, 0}, {0, 9});  // never past the left end
    EXPECT_NEAR(content->localPosition.x, 300, 1e-3f);

    // Held keys move the strip by keySpeed a second, only while held and only when switched on.
    content->localPosition = {0, 0, 0};
    Input::KeyDown(Key::Right);
    Step(0.1f, 5);
    EXPECT_NEAR(content->localPosition.x, 0, 1e-3f) << "keys are off by default";
    scroll->keySpeed = 600;
    Step(0.1f, 3);
    EXPECT_NEAR(content->localPosition.x, -180, 1e-2f);
    Input::KeyUp(Key::Right);
    Input::KeyDown(Key::Left);
    Input::ReleaseKeys();
    Step(0.1f, 3);
    EXPECT_NEAR(content->localPosition.x, -180, 1e-2f);

    // A panel over the list takes the keys from it.
    Node* panel = Make("panel", {}, {800, 800});
    panel->AddComponent<Image>();
    Input::KeyDown(Key::Left);
    Step(0.1f, 3);
    EXPECT_NEAR(content->localPosition.x, -180, 1e-2f);
    panel->SetActive(false);
    Step(0.1f, 1);
    EXPECT_NEAR(content->localPosition.x, -120, 1e-2f);
    Input::ReleaseKeys();
}

// A released drag glides on, slower each frame, and stops at the end of the content; without
// inertia it stops where the finger let go.
TEST_F(UiScrollRectTest, AReleasedDragGlidesOnOnlyWithInertia) {
    scroll->horizontal = true;
    scroll->vertical = false;
    content->size = {4000, 400};
    for (bool inertia : {false, true}) {
        SCOPED_TRACE(inertia);
        scroll->inertia = inertia;
        content->localPosition = {0, 0, 0};
        Input::PointerDown({0, 0});
        for (int i = 1; i <= 4; ++i) {  // 40 units a frame of 1/60 s: 2400 units a second
            Input::PointerMove({-40.0f * static_cast<float>(i), 0});
            Step(1.0f / 60);
        }
        Input::PointerUp({-160, 0});
        EXPECT_NEAR(content->localPosition.x, -160, 1e-3f);
        std::vector<float> speeds;
        for (int i = 0; i < 30; ++i) {
            Step(1.0f / 60);
            speeds.push_back(std::fabs(scroll->velocity().x));
        }
        if (!inertia) {
            EXPECT_NEAR(content->localPosition.x, -160, 1e-3f);
            continue;
        }
        EXPECT_LT(content->localPosition.x, -400) << "it glides on in the drag's direction";
        EXPECT_TRUE(std::is_sorted(speeds.rbegin(), speeds.rend())) << "and slows down";
        Step(0.5f, 20);
        EXPECT_EQ(scroll->velocity().x, 0);
        const float stopped = content->localPosition.x;
        EXPECT_GE(stopped, -1800.0f - 1e-3f);  // never past the right end
        Step(0.1f, 5);
        EXPECT_EQ(content->localPosition.x, stopped);
    }
}
