// Every panel and scene a player reaches, drawn in the window backend and measured with its font:
// no visible text is cut, leaves its panel or runs into another text or button, and no two buttons
// overlap. Only the topmost layer counts: what lies under a dimming shade is out of play.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "GameShots.h"
#include "engine/Catalogue.h"
#include "engine/DrawOrder.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "level/EprisodeManager.h"
#include "map/MapSelectionScript.h"
#include "scenes/CustomizationStore.h"
#include "scenes/SceneKit.h"
#include "services/ComfortSettings.h"
#include "support/GameDataKit.h"
#include "upgrades/ShopHandler.h"

namespace {

using engine::Node;
using engine::Vec2;

// An upright rectangle in canvas units with y pointing up, so bottom is the smaller number.
struct Box {
    float left, right, bottom, top;
    // The slack forgives rounding: each edge may stick out by up to that many units before the box
    // counts as outside.
    bool Inside(const Box& o, float slack = 2) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
    // The shared strip must be wider and higher than the slack, so boxes that touch or graze pass.
    // Spans 0 to 100 and 98 to 200 share 2 units, which is no overlap at the default of 3.
    bool Overlaps(const Box& o, float slack = 3) const {
        return std::min(right, o.right) - std::max(left, o.left) > slack &&
               std::min(top, o.top) - std::max(bottom, o.bottom) > slack;
    }
};

// Turns a centre and a full size into edges: centre (380, 150) with size 100 by 40 gives left 330,
// right 430, bottom 130, top 170.
Box Around(Vec2 centre, Vec2 size) {
    return {centre.x - size.x / 2, centre.x + size.x / 2, centre.y - size.y / 2, centre.y + size.y / 2};
}

// Takes the node's position as the centre of its rectangle. The scale of a mirrored node is
// negative, and without fabs its left and right edges would change places and fail every
// comparison. Rotation plays no part.
Box RectOf(const Node* n) {
    const engine::Vec3 p = n->position(), s = n->lossyScale();
    return Around({p.x, p.y}, {std::fabs(n->size.x * s.x), std::fabs(n->size.y * s.y)});
}

// The search starts at b's parent, so a node is not its own ancestor.
bool IsAncestor(const Node* a, const Node* b) {
    for (const Node* n = b->parent(); n; n = n->parent())
        if (n == a) return true;
    return false;
}

// Shapes are told apart by sprite name alone, as in "shape:panel". A disabled or fully transparent
// image does not count as showing one.
bool ShowsShape(const Node* n, const char* shape) {
    const auto* image = n->GetComponent<engine::Image>();
    return image && image->enabled() && image->color.a > 0 &&
           image->sprite.name == std::string("shape:") + shape;
}

// Check runs Problems, which walks the drawn nodes, takes a text's box from Measure and a button's
// from RectOf, drops what Visible rejects and then compares the rest in pairs. Enter and Tap bring
// a screen up and let it settle first, because the boxes come from the nodes' current position and
// scale and would be wrong in the middle of a move.
class LayoutTest : public GameShotsTest {
protected:
    // One thing on screen that others must not run into. The pointers are borrowed from the scene,
    // so an Item must not outlive the Problems call that made it.
    struct Item {
        Node* node;
        Box box;
        const engine::Text* text;  // null for a button
    };

    // The text's drawn block in canvas units, measured as the window draws it; false when it is cut.
    bool Measure(Node* n, const engine::Text* t, Box& box) {
        // Window pixels per canvas unit. The text is laid out in pixels as it will be drawn, and
        // the result is divided by this again to get back to canvas units.
        const float k = backend->renderer().letterbox().scale();
        const engine::Vec3 p = n->position(), s = n->lossyScale();
        const float sx = std::fabs(s.x), sy = std::fabs(s.y);
        // Rounded down, so the layout never gets a pixel more than the node has. A node without a
        // width or height of its own passes 0 for it.
        const int boxW = n->size.x > 0 ? static_cast<int>(std::floor(n->size.x * sx * k)) : 0;
        const int boxH = n->size.y > 0 ? static_cast<int>(std::floor(n->size.y * sy * k)) : 0;
        // Follows the vertical scale only and stays at 1 pixel or more, however small the window
        // or the node.
        const int px = std::max(1, static_cast<int>(std::lround(t->DrawnSize() * sy * k)));
        const auto* block = backend->renderer().texts().Get(t->Shown(), px, boxW, boxH, t->bold);
        if (!block) return false;
        const Vec2 size{static_cast<float>(block->w) / k, static_cast<float>(block->h) / k};
        // The block is centred on the node unless aligned. In a box 200 wide, a left-aligned block
        // 120 wide moves by (120 - 200) / 2 = -40, so it spans -100 to 20 around the node and
        // starts at the box's left edge; right alignment moves it by +40.
        float x = p.x;
        const float boxWidth = n->size.x * sx;
        if (boxW > 0 && t->alignment == engine::Text::Align::Left) x += (size.x - boxWidth) / 2;
        if (boxW > 0 && t->alignment == engine::Text::Align::Right) x += (boxWidth - size.x) / 2;
        box = Around({x, p.y}, size);
        return block->fits;
    }

    // Visible: drawn, on the canvas, and wholly inside the scroll view it is listed in (a list cuts
    // what it has scrolled away on purpose).
    static bool Visible(const Node* n, const Box& box) {
        const Box canvas = Around({}, kit_canvas);
        if (!box.Inside(canvas, 1)) return false;
        // Goes through all the ancestors, so in nested scroll views the box has to lie inside each
        // enabled one.
        for (const Node* p = n->parent(); p; p = p->parent())
            if (auto* scroll = p->GetComponent<engine::ScrollRect>(); scroll && scroll->enabled())
                if (!box.Inside(RectOf(p), 1)) return false;
        return true;
    }

    // Problems of what is on screen now, one line each.
    std::vector<std::string> Problems(const std::string& where) {
        for (int i = 0; i < 3; ++i) engine::Engine::Get().Step(1.0f / 60);  // drawn at final sizes
        const std::vector<Node*> drawn = engine::DrawOrder::Collect();
        // The last shade in the draw order opens the topmost layer, and everything before it is
        // ignored. Without a shade this stays 0 and the whole screen is examined.
        std::size_t top = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (ShowsShape(drawn[i], "shade")) top = i;
        std::vector<Item> items;
        std::vector<std::string> problems;
        for (std::size_t i = top; i < drawn.size(); ++i) {
            Node* n = drawn[i];
            if (auto* t = n->GetComponent<engine::Text>();
                t && t->enabled() && !t->text.empty() && t->color.a > 0.05f) {
                Box box;
                const bool fits = Measure(n, t, box);
                // Comes before any problem is noted, so a row half scrolled out of a list is not
                // reported as cut or as leaving its panel.
                if (!Visible(n, box)) continue;
                if (!fits) problems.push_back(where + ": " + n->Path() + " \"" + t->Shown() + "\" is cut");
                // Only the nearest "content" ancestor that shows a panel shape is the text's
                // panel; the break keeps an outer panel from being tested as well.
                for (const Node* p = n->parent(); p; p = p->parent())
                    if (p->name() == "content" && ShowsShape(p, "panel")) {
                        if (!box.Inside(RectOf(p)))
                            problems.push_back(where + ": " + n->Path() + " \"" + t->Shown() +
                                               "\" leaves its panel");
                        break;
                    }
                // A text that is cut or outside its panel still joins the overlap comparison, so
                // one text can lead to several problems.
                items.push_back({n, box, t});
            }
            if (auto* b = n->GetComponent<engine::Button>(); b && b->enabled()) {
                auto* image = n->GetComponent<engine::Image>();
                // A button is compared only if its own image can be seen; one that is just a tap
                // area covers nothing.
                if (!image || !image->enabled() || image->color.a <= 0.05f) continue;
                const Box box = RectOf(n);
                if (Visible(n, box)) items.push_back({n, box, nullptr});
            }
        }
        // Starting b after a compares each pair once and no item with itself.
        for (std::size_t a = 0; a < items.size(); ++a)
            for (std::size_t b = a + 1; b < items.size(); ++b) {
                const Item &p = items[a], &q = items[b];
                // A button's caption lies on the button by design, as does whatever else is nested
                // in it, so related nodes are not compared.
                if (IsAncestor(p.node, q.node) || IsAncestor(q.node, p.node)) continue;
                // A text's shadow: the same words under the same parent, a little offset.
                if (p.text && q.text && p.text->text == q.text->text && p.node->parent() == q.node->parent())
                    continue;
                // Two round buttons (the map's levels) touch only where their discs do.
                if (!p.text && !q.text && ShowsShape(p.node, "circle") && ShowsShape(q.node, "circle")) {
                    // Half the difference of the edge sums is the distance between the centres:
                    // for spans 0 to 100 and 80 to 180 it is (100 - 260) / 2 = -80.
                    const float dx = (p.box.left + p.box.right - q.box.left - q.box.right) / 2;
                    const float dy = (p.box.top + p.box.bottom - q.box.top - q.box.bottom) / 2;
                    const float reach = (p.box.right - p.box.left + q.box.right - q.box.left) / 4;
                    if (std::sqrt(dx * dx + dy * dy) < reach - 3)
                        problems.push_back(where + ": " + p.node->Path() + " and " + q.node->Path() +
                                           " overlap");
                    // Keeps the pair from the box test below, which would also count the empty
                    // corners around the two discs.
                    continue;
                }
                if (p.box.Overlaps(q.box))
                    problems.push_back(where + ": " + p.node->Path() + " and " + q.node->Path() + " overlap");
            }
        return problems;
    }

    // Each problem is a non-fatal failure, so the test goes on to its remaining screens and one
    // run lists them all.
    void Check(const std::string& where) {
        for (const std::string& p : Problems(where)) ADD_FAILURE() << p;
    }

    // The save is changed before the map is loaded, so the scene starts from the new state. A
    // dialog that may greet the player is closed, or it would lie over the map in every later
    // check. It is looked up directly because At would record a failure when it is absent.
    void Enter(const std::function<void(game::GameData&)>& change) {
        testutil::ChangeSave(change);
        engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);
        Settle(0.8f);
        if (Node* close = engine::FindNodeByPath(kMap + "NewRestorentDailoge/content/closeBtn");
            close && close->activeInHierarchy()) {
            engine::Input::Tap(close);
            Settle(0.8f);
        }
    }
    void Tap(const std::string& path) {
        engine::Input::Tap(At(path));
        Settle(0.8f);
    }

    static constexpr Vec2 kit_canvas{1920, 1080};
    const std::string kMap = "MapScene/Canvas/";
};

// The screens in every shipped language (a translation runs longer than its English) at every text size.
class LanguageLayoutTest : public LayoutTest,
                           public ::testing::WithParamInterface<std::tuple<std::string, int>> {
protected:
    // The base class has to start the game first, and it may choose a language from the
    // environment; setting the parameter's language afterwards makes it win. Starting from the
    // current settings changes nothing but the text size.
    void SetUp() override {
        LayoutTest::SetUp();
        engine::Catalogue::SetLanguage(std::get<0>(GetParam()));
        game::ComfortSettings comfort = game::ComfortSettings::Current();
        comfort.textSize = std::get<1>(GetParam());
        game::ComfortSettings::Set(comfort);
    }
    // Runs before the base class shuts the game down. The language needs no reset here, since the
    // base class returns it to English.
    void TearDown() override {
        game::ComfortSettings::Reload();
        LayoutTest::TearDown();
    }
};

// Called while the tests are being registered, before any fixture has run, so it can rely on
// nothing that SetUp prepares. The codes are copied into strings because they become test
// parameters.
std::vector<std::string> LanguageCodes() {
    std::vector<std::string> codes;
    for (const auto& language : engine::Catalogue::Languages()) codes.emplace_back(language.code);
    return codes;
}

// Needs at least 30 levels in each restaurant. Their stars run 1, 2, 3, 1 and so on, which adds up
// to 60 a restaurant; the total of 1000 is set on its own and is not their sum.
void OpenEverything(game::GameData& d) {
    for (auto& r : d.restorent) {
        r.isUnlocked = true;
        r.unlockLevels = 30;
        for (int i = 0; i < 30; ++i) r.eprisode[static_cast<std::size_t>(i)].eprisodeStars = 1 + i % 3;
    }
    d.playerData.stats.totalStars = 1000;
    d.playerData.stats.currentCoins = 123456;
    d.playerData.stats.currentJems = 999;
}

// The check itself: what it must find on a panel made to break each rule.
TEST_F(LayoutTest, FindsCutEscapingAndOverlappingTexts) {
    // The save is left as it is; this only brings up the map as a canvas to build on.
    Enter([](game::GameData&) {});
    Node* panel = game::kit::Panel(At("MapScene/Canvas"), "broken", {600, 400});
    Node* box = panel->GetChild(0);
    // The first two labels lie 40 units apart across and 10 up, closer than their words are wide,
    // so they collide. The third is centred at x = 380 while the panel, 600 wide, ends at 300; it
    // is still on the canvas, so it is reported and not skipped as invisible.
    game::kit::Label(box, "a", "FIRST", {0, 0}, 40, 6);
    game::kit::Label(box, "b", "SECOND", {40, 10}, 40, 6);
    game::kit::Label(box, "out", "OUTSIDE", {380, 150}, 40, 6);
    game::kit::TextBox(box, "cut", {0, -150}, {20, 6}, "a text far too long for its tiny box", 30);
    panel->SetActive(true);
    const std::vector<std::string> problems = Problems("broken");
    const auto found = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(found("content/a and MapScene/Canvas/broken/content/b overlap"));
    EXPECT_TRUE(found("content/out \"OUTSIDE\" leaves its panel"));
    EXPECT_TRUE(found("content/cut \"a text far too long for its tiny box\" is cut"));
    // The exact count also proves that the map beneath the panel adds nothing and that no problem
    // is reported twice.
    EXPECT_EQ(problems.size(), 3u) << "nothing under the shade counts";
}

// Under an open panel's shade everything is dimmed, its texts and badges too: nothing of the header,
// the SPIN and PROFILE buttons and the profile's badge stays brighter than white under the shade.
TEST_F(LayoutTest, AShadeDimsTextsAndBadgesBeneathIt) {
    Enter([](game::GameData&) {});
    Tap(kMap + "buttons/shopBtn");
    const std::string path = TempPath("dimmed.png");
    ASSERT_NO_FATAL_FAILURE(Capture(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_TRUE(png);
    const float shown = 1 - game::palette::kShade.a;
    // White under a shade of opacity 0.5 would come to 127, and 12 levels of tolerance make the
    // limit 139.
    const int most = static_cast<int>(255 * shown) + 12;
    int brightest = 0;
    // Row 0 is the top of the picture. At 1920 by 1080 this reads rows 0 to 171, and below row 75
    // only the columns up to 96 and from 1843 on.
    for (int y = 0; y < png->h * 16 / 100; ++y)  // the header and the row of SPIN and PROFILE
        for (int x = 0; x < png->w; ++x) {
            // Below the header only the SPIN button's and the PROFILE button's ends beside the panel.
            if (y > png->h * 7 / 100 && x > png->w * 5 / 100 && x < png->w * 96 / 100) continue;
            // Expects three bytes a pixel. Rows are found by pitch and not by width, since a
            // surface may pad its rows.
            const Uint8* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * 3;
            brightest = std::max({brightest, int{p[0]}, int{p[1]}, int{p[2]}});
        }
    SDL_FreeSurface(png);
    EXPECT_LE(brightest, most);
}

TEST_P(LanguageLayoutTest, TheMapAndItsPanels) {
    Enter(OpenEverything);
    auto* scroll = At(kMap + "map")->GetComponent<engine::ScrollRect>();
    for (int step = 0; step <= 20; ++step) {  // the whole map, a little over half a screen a step
        scroll->SetNormalizedPosition({static_cast<float>(step) / 20, 0});
        Check("map at " + std::to_string(step * 5) + "%");
    }
    // Back to the left end, so the first restaurant's level can be tapped.
    scroll->SetNormalizedPosition({0, 0});
    Settle(0.2f);
    Tap(kMap + "map/content/restaurant0/levels/13");
    Check("level popup");
    Tap(kMap + "levelinfo/content/closeBtn");
    Tap(kMap + "header/addSuppliesBtn");
    Check("buy supplies");
    Tap(kMap + "supplyBuyPanle/content/closeBtn");
    Tap(kMap + "buttons/settingsBtn");
    Check("settings");
    // Tapped without settling: no panel moves, and Check draws three frames itself before it
    // measures.
    engine::Input::Tap(At(kMap + "settingsPanel/content/musicBtn"));
    Check("settings, music off");
    // The second tap undoes the first, so the music setting is as before for the rest of the test.
    engine::Input::Tap(At(kMap + "settingsPanel/content/musicBtn"));
    {
        // The save file chooser over a home of the test's own, with one save exported and picked.
        const std::string home = TempPath("home");
        // Clears what an earlier run exported, so that file0 below is the save exported here.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home + "/Documents");
        const char* was = std::getenv("HOME");
        // The value is copied because setenv may invalidate the pointer getenv returned.
        // Afterwards the pointer only tells whether HOME was set at all, which decides between
        // restoring and unsetting it.
        const std::string saved = was ? was : "";
        setenv("HOME", home.c_str(), 1);
        Tap(kMap + "settingsPanel/content/saveFileBtn");
        Check("save file");
        Tap(kMap + "savePanel/content/exportBtn");
        Check("save file, exported");
        Tap(kMap + "savePanel/content/file0");
        Check("save file, replace?");
        // Answering no leaves the running game's save in place for the screens that follow.
        Tap(kMap + "savePanel/content/noBtn");
        Tap(kMap + "savePanel/content/closeBtn");
        if (was)
            setenv("HOME", saved.c_str(), 1);
        else
            unsetenv("HOME");
    }
    Tap(kMap + "settingsPanel/content/closeBtn");
    Tap(kMap + "buttons/exitBtn");
    Check("exit dialog");
    Tap(kMap + "exitPanel/content/noBtn");
    Tap(kMap + "profileBtn");
    Check("profile");
    Tap(kMap + "profile/content/achievementsTab");
    Check("achievements");
}

// Every restaurant's shop in both tabs (their tile counts differ) and an upgrade's pop-up.
TEST_P(LanguageLayoutTest, EveryShopAndItsUpgrade) {
    Enter(OpenEverything);
    auto* map = At("MapScene/MapSelectionScript")->GetComponent<game::MapSelectionScript>();
    ASSERT_TRUE(map);
    for (int r = 0; r < 5; ++r) {
        game::ShopHandler* shop = map->shops[static_cast<std::size_t>(r)];
        // The shops are opened through their scripts, so the map need not be scrolled to each
        // restaurant.
        map->ShowPanle(shop->node());
        shop->OnStoreOpen();
        Settle(0.8f);
        const std::string name = "shop " + std::to_string(r + 1);
        Check(name + " food");
        auto* list = shop->panels[0]->Find("list")->GetComponent<engine::ScrollRect>();
        list->SetNormalizedPosition({0.5f, 0});
        Check(name + " food, scrolled down");
        // A recommended tile far down the list is scrolled into view.
        Node* last = shop->foodItems.back().item;
        // Starts from the middle position set above, so the list has to move by itself to bring
        // its last tile into view.
        shop->SetPanel(shop->foodItems, shop->foodItems.back().name);
        Settle(0.2f);
        // The tile's parent is the moving row of tiles and its grandparent the list that clips
        // them; the tile must lie within the list.
        EXPECT_TRUE(RectOf(last).Inside(RectOf(last->parent()->parent()))) << name;
        Check(name + " food, its last tile recommended");
        shop->ShowTab(1);
        Settle(0.2f);
        Check(name + " appliances");
        engine::Input::Tap(shop->Appliances.front().item);
        Settle(0.8f);
        Check(name + " upgrade");
        // Both panels are put away, the upgrade first, so the next restaurant's shop is not
        // measured with them on top.
        shop->BuyPanel->node()->SetActive(false);
        map->HidePanel(shop->node());
        Settle(0.8f);
    }
}

TEST_P(LanguageLayoutTest, TheWheelAndTheDecorScreen) {
    Enter(OpenEverything);
    Tap(kMap + "wheelBtn");
    Check("wheel");
    engine::SceneManager::LoadScene(game::CustomizationStore::kSceneName);
    Settle(0.5f);
    Check("decor");
}

// Every restaurant's instruction panel, its HUD in play and its end panels.
TEST_P(LanguageLayoutTest, EveryRestaurantsHudAndEndPanels) {
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        testutil::FinishTutorial(r, 12);
        ASSERT_NO_FATAL_FAILURE(StartLevel(r, 12));
        const std::string canvas = "Restourent" + std::to_string(r) + "/Canvas/";
        // Not every restaurant need show this button, so it is looked up without At, which would
        // record a failure.
        if (Node* skip = engine::FindNodeByPath(canvas + "StoreSkipBtn"); skip && skip->activeInHierarchy()) {
            engine::Input::Tap(skip);
            Settle(0.8f);
        }
        Check("restaurant " + std::to_string(r) + " instructions");
        Tap(canvas + "instructionPanel/content/PlayBtn");
        Settle(3);
        const std::string name = "restaurant " + std::to_string(r);
        Check(name + " in play");
        engine::Input::Tap(At(canvas + "HUD/pauseBtn"));
        Settle(0.8f);
        Check(name + " paused");
        Tap(canvas + "pausePanel/content/settingsBtn");
        Check(name + " paused, settings");
        // Closed in the reverse order of opening: the settings lie over the pause panel, whose
        // resume button is needed next.
        Tap(canvas + "settingsPanel/content/closeBtn");
        Tap(canvas + "pausePanel/content/resumeBtn");
        game::EprisodeManager* ctrl = game::EprisodeManager::Instance();
        ASSERT_TRUE(ctrl);
        // Even restaurants win with coins to spare, odd ones fail their mission.
        const bool win = r % 2 == 0;
        // The coins must be in before the level is checked, because the check ends the level with
        // what has been earned so far.
        ctrl->EarnCoins(win ? 100000 : 1);
        ctrl->OnLevelCheck(true, !win, "");
        Node* end = At(canvas + (win ? "winPanel/content/buttons" : "failPanel/content"));
        // The end panel comes up some time after the check, so the game runs on for up to 15
        // seconds until the part to be measured is active.
        ASSERT_TRUE(RunUntil([&] { return end->activeInHierarchy(); }, 15)) << name;
        Settle(1);
        Check(name + (win ? " won" : " lost"));
    }
}

// Each language is paired with each text size. Range leaves out its end, so the sizes run from 0
// to the last index of kTextScales.
INSTANTIATE_TEST_SUITE_P(
    Shipped, LanguageLayoutTest,
    ::testing::Combine(::testing::ValuesIn(LanguageCodes()),
                       ::testing::Range(0, static_cast<int>(std::size(game::ComfortSettings::kTextScales)))),
    [](const auto& info) {
        // Gives names such as de_text0. A test name may hold only letters, digits and underscores,
        // so a language code with a hyphen would not do.
        return std::get<0>(info.param) + "_text" + std::to_string(std::get<1>(info.param));
    });

}  // namespace
