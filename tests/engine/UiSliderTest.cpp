/*
 * Drives a horizontal slider with simulated pointer input and direct calls, then checks its value,
 * fill and handle. SetUp builds the scene anew for each test and adds a listener that appends
 * every notified value to changes, which lets a test tell a silent update from an announced one.
 * Pointer x maps linearly onto the range 0 to 10 along a track 400 wide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessSceneFixture.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

using namespace engine;

class UiSliderTest : public HeadlessSceneFixture {
protected:
    void SetUp() override {
        HeadlessSceneFixture::SetUp();
        Node* n = Make("volume", {100, 0, 0}, {400, 40});  // track from x = -100 to 300
        n->AddComponent<Image>();
        slider = n->AddComponent<Slider>();
        slider->minValue = 0;
        slider->maxValue = 10;
        Node* fill = Make("fill", {}, {400, 40}, n);
        slider->fillRect = fill->AddComponent<Image>();
        slider->fillRect->type = Image::Type::Filled;
        slider->fillRect->raycastTarget = false;
        slider->handle = Make("handle", {0, 0, 0}, {30, 50}, n);
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(UiSliderTest, TapSetsValueFillAndHandleFromThePoint) {
    struct Case {
        float x, value;
    };
    // At x = 0 the point is 100 of 400 along the track, so the value is 0.25 * 10 = 2.5 and the
    // fill is 0.25.
    for (const Case& c : std::vector<Case>{{-100, 0}, {0, 2.5f}, {100, 5}, {300, 10}}) {
        SCOPED_TRACE(c.x);
        // The start differs from the expected value in each case, so a tap that did nothing would
        // fail.
        slider->SetValueWithoutNotify(c.value == 0 ? 10 : 0);  // start elsewhere
        Input::TapAt({c.x, 0});
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_FLOAT_EQ(slider->fillRect->fillAmount, c.value / 10);
        EXPECT_NEAR(slider->handle->position().x, c.x, 1e-3f);
        EXPECT_FLOAT_EQ(slider->handle->position().y, 0);
    }
}

TEST_F(UiSliderTest, DraggingPastTheEndsClamps) {
    Input::PointerDown({100, 0});
    Input::PointerMove({900, 0});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // y = 30 is outside the track's half height of 20: a drag begun on the slider goes on when the
    // pointer leaves it.
    Input::PointerMove({-500, 30});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    Input::PointerUp({-500, 30});
    EXPECT_FLOAT_EQ(slider->fillRect->fillAmount, 0);
}

TEST_F(UiSliderTest, NotifiesOnlyWhenTheValueChanges) {
    Input::TapAt({100, 0});
    Input::TapAt({100, 0});
    slider->SetValueWithoutNotify(1);
    slider->SetValue(25);  // clamped to the maximum
    slider->SetValue(10);
    // The second tap repeats 5 and stays silent, 25 arrives as 10, and setting 10 again adds
    // nothing.
    EXPECT_EQ(changes, (std::vector<float>{5, 10}));
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(UiSliderTest, NotInteractableIgnoresThePointer) {
    slider->SetValueWithoutNotify(3);
    slider->interactable = false;
    Input::TapAt({300, 0});
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_TRUE(changes.empty());
}
