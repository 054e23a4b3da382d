/*
 * Checks how the renderer's text cache sizes, cuts, reuses and drops rendered texts. Some tests
 * ask the cache for blocks directly, giving a text, a pixel size and a box; others put a Text
 * component on a node, draw a frame and read the draw statistics. The eviction tests wrap their
 * requests in BeginFrame and EndFrame, because what may be dropped depends on which texts the
 * current frame has asked for. The cache belongs to the backend's renderer, so sizes are compared
 * with a starting value or a published limit.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "SdlFixture.h"
#include "engine/ui/Text.h"

namespace {

class TextFitTest : public SdlFixture {};

TEST_F(TextFitTest, ShrinksAndWrapsIntoItsBox) {
    struct Case {
        const char* text;
        int pixelSize, boxW, boxH;
        bool shrinks;
    };
    const Case cases[] = {
        {"1:25", 40, 200, 60, false},
        {"Extraordinary achievement unlocked", 40, 160, 44, true},
        {"You are short of coins and gems, purchase pack of coins and gems to update", 36, 700, 160, false},
        {"You are short of coins and gems, purchase pack of coins and gems to update", 36, 300, 80, true},
        {"Supercalifragilisticexpialidocious", 60, 120, 200, true},  // one word wider than the box
        {"two\nlines", 40, 300, 120, false},
        {"open width", 40, 0, 0, false},
    };
    engine::TextCache& texts = backend->renderer().texts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto* block = texts.Get(c.text, c.pixelSize, c.boxW, c.boxH, false);
        ASSERT_TRUE(block);
        EXPECT_TRUE(block->fits);
        // A box side of 0 leaves that direction open, so there is no bound to compare with; the
        // "open width" case has to come back at its full 40 pixels.
        if (c.boxW > 0) {
            EXPECT_LE(block->w, c.boxW);
        }
        if (c.boxH > 0) {
            EXPECT_LE(block->h, c.boxH);
        }
        // Compares two booleans, so a text that shrinks without need fails just like one that
        // should have shrunk and did not.
        EXPECT_EQ(block->pixelSize < c.pixelSize, c.shrinks) << block->pixelSize;
    }
}

TEST_F(TextFitTest, ATextThatCannotFitIsCutAndCounted) {
    engine::Node* n = root()->CreateChild("label");
    n->size = {30, 8};
    auto* t = n->AddComponent<engine::Text>();
    t->text = "a sentence far too long for a box the size of a grain of rice, even at the smallest size";
    t->fontSize = 30;
    const auto& stats = Draw();
    EXPECT_EQ(stats.overflowingTexts, 1);
    ASSERT_EQ(stats.overflowing.size(), 1u);
    EXPECT_EQ(stats.overflowing[0], "SdlTestScene/label");
    // Asks with the label's own text, size and box: even a text counted as overflowing yields a
    // block, and that block stays inside 30 by 8.
    const auto* block = backend->renderer().texts().Get(t->text, 30, 30, 8, false);
    ASSERT_TRUE(block);
    EXPECT_LE(block->w, 30);
    EXPECT_LE(block->h, 8);
}

TEST_F(TextFitTest, TextsNotShownForAWhileAreLetGo) {
    engine::TextCache& texts = backend->renderer().texts();
    // A timer shows a new text every second: the old ones must not pile up.
    for (std::size_t i = 0; i < engine::TextCache::kMaxBlocks + 100; ++i) {
        // Each text gets a frame of its own, so the earlier ones are no longer on screen and may
        // be dropped once the cap is passed.
        texts.BeginFrame();
        ASSERT_TRUE(texts.Get(std::to_string(i), 30, 200, 50, false));
        texts.EndFrame();
    }
    EXPECT_LE(texts.size(), engine::TextCache::kMaxBlocks);
    texts.BeginFrame();
    const auto* a = texts.Get("kept", 30, 200, 50, false);
    // Equal pointers show that the second request in the frame was answered with the block already
    // held.
    EXPECT_EQ(texts.Get("kept", 30, 200, 50, false), a);
    texts.EndFrame();
}

TEST_F(TextFitTest, APanelGrowingLeavesOneSizeOfEachOfItsTexts) {
    engine::TextCache& texts = backend->renderer().texts();
    const std::size_t before = texts.size();
    // Twenty frames of a panel scaling up, its title and its button growing with it, then standing; a
    // second label shows the same word at another size all along.
    for (int frame = 0; frame <= 30; ++frame) {
        // k runs from 0.1 at frame 0 through 0.55 at frame 10 to 1 at frame 20; min then holds it
        // there for ten frames, so the title goes from 6 to 60 pixels and stays.
        const float k = std::min(1.0f, 0.1f + 0.9f * static_cast<float>(frame) / 20);
        texts.BeginFrame();
        ASSERT_TRUE(texts.Get("LEVEL - 12", static_cast<int>(60 * k), static_cast<int>(500 * k), 0, true));
        ASSERT_TRUE(texts.Get("PLAY", static_cast<int>(48 * k), static_cast<int>(300 * k), 0, true));
        ASSERT_TRUE(texts.Get("PLAY", 20, 100, 0, true));
        texts.EndFrame();
    }
    // The three left are "LEVEL - 12" at 60, "PLAY" at 48 and "PLAY" at 20; the sizes passed
    // through while growing must be gone, yet the small "PLAY" must not be taken for one of them.
    EXPECT_EQ(texts.size(), before + 3);
}

TEST_F(TextFitTest, TextsNotOnScreenGoBeyondTheBudgetAndThoseOnScreenStay) {
    engine::TextCache& texts = backend->renderer().texts();
    const std::string line(40, 'W');
    auto big = [&](int i) { return texts.Get(line + std::to_string(i), 120, 0, 0, false); };
    const auto* one = big(0);
    ASSERT_TRUE(one);
    // Four bytes for each pixel, the measure by which the budget is turned into a number of texts.
    const std::size_t each = static_cast<std::size_t>(one->w) * static_cast<std::size_t>(one->h) * 4;
    // The division rounds down, so the extra 4 makes certain that this many blocks together exceed
    // the budget.
    const int overBudget = static_cast<int>(engine::TextCache::kByteBudget / each) + 4;
    // One new text a frame, none shown again.
    for (int i = 1; i <= overBudget; ++i) {
        texts.BeginFrame();
        ASSERT_TRUE(big(i));
        texts.EndFrame();
        EXPECT_LE(texts.bytes(), engine::TextCache::kByteBudget + each);
    }
    EXPECT_LE(texts.bytes(), engine::TextCache::kByteBudget);
    // All of them on one screen: none goes while it is drawn.
    texts.BeginFrame();
    std::vector<const engine::TextCache::Block*> shown;
    for (int i = 0; i < overBudget; ++i) shown.push_back(big(1000 + i));
    texts.EndFrame();
    EXPECT_GT(texts.bytes(), engine::TextCache::kByteBudget);
    texts.BeginFrame();
    // Asking again in the next frame must return the same pointers, which shows that ending the
    // previous frame over budget dropped none of them.
    for (int i = 0; i < overBudget; ++i) EXPECT_EQ(big(1000 + i), shown[static_cast<std::size_t>(i)]) << i;
    texts.EndFrame();
}

TEST_F(TextFitTest, ScaledNodesFitTheirScaledBox) {
    // A panel half-way through its pop-up animation: the text shrinks with it and still fits.
    engine::Node* panel = root()->CreateChild("panel");
    // At 0.6 the label's 300 by 60 box becomes 180 by 36 and its font size 28.8, so both have to
    // be scaled alike for the text to fit.
    panel->localScale = {0.6f, 0.6f, 1};
    engine::Node* n = panel->CreateChild("label");
    n->size = {300, 60};
    auto* t = n->AddComponent<engine::Text>();
    t->text = "Level complete!";
    t->fontSize = 48;
    t->bold = true;
    EXPECT_EQ(Draw().overflowingTexts, 0);
    // Without this, the overflow check above would also pass if no text had been drawn.
    EXPECT_EQ(backend->renderer().stats().texts, 1);
}

}  // namespace
