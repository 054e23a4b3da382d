#include <gtest/gtest.h>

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
