/*
 * Draws scenes through the SDL backend and judges them by pixels, by the renderer's counters and
 * by its list of draw calls. The fixture builds image nodes, captures a frame to a PNG and reads
 * that back into a Surface, which looks pixels up by canvas point. Later tests follow a scene over
 * several frames to see when drawing is skipped, taken from a layer or limited to the regions that
 * changed. Counters describe the latest draw, so they are read straight after the draw they belong
 * to.
 */
#include <SDL_image.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "SdlFixture.h"
#include "app/Showcase.h"
#include "art/Art.h"
#include "art/GameArtwork.h"
#include "backend/sdl/DrawList.h"
#include "backend/sdl/TextureLedger.h"
#include "content/KitchenPlan.h"
#include "engine/Artwork.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vec2;
using engine::Vec3;

// Owns one loaded shot and frees it at the end of its scope. Each shot gets a Surface of its own,
// as filling one twice would drop the first picture without freeing it.
struct Surface {
    SDL_Surface* s = nullptr;
    ~Surface() {
        if (s) SDL_FreeSurface(s);
    }
    // The pixel at a canvas point of a 1920 x 1080 shot.
    SDL_Color At(Vec2 canvas) const {
        // The canvas has its origin in the middle and y upwards: (0, 0) is pixel (960, 540) and
        // (200, 100) is pixel (1160, 440). Nothing checks the range, so the point must lie on the
        // canvas.
        const int x = static_cast<int>(canvas.x + 960), y = static_cast<int>(540 - canvas.y);
        // Rows are stepped by pitch, the row length in bytes, which can be larger than width times
        // pixel size.
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
        Uint32 v = 0;
        // Copies as many bytes as a pixel has into a zeroed value, so pixels of three bytes work
        // as well as those of four.
        std::memcpy(&v, p, s->format->BytesPerPixel);
        SDL_Color c;
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

class RenderTest : public SdlFixture {
protected:
    // Draws one frame into a PNG and reads the PNG back.
    void Shoot(Surface& out, const std::string& name = "shot.png") {
        const std::string path = TempPath(name);
        // The request comes before the draw, because it applies to the next frame.
        backend->CaptureNextFrame(path);
        Draw();
        // A failed ASSERT leaves only this method. Callers wrap it in ASSERT_NO_FATAL_FAILURE so
        // that they stop too and don't read pixels from a null surface.
        ASSERT_TRUE(backend->captureDone());
        ASSERT_TRUE(backend->lastCaptureOk()) << backend->lastCaptureError();
        out.s = IMG_Load(path.c_str());
        ASSERT_TRUE(out.s) << IMG_GetError();
        // The lookup by canvas point has this size built in.
        ASSERT_EQ(out.s->w, 1920);
        ASSERT_EQ(out.s->h, 1080);
    }
    // Adds the image as the root's last child, so it is drawn over those added before it. An empty
    // sprite name gives a plain rectangle in the colour.
    Image* AddImage(const std::string& name, Vec2 at, Vec2 size, const std::string& sprite,
                    Color color = Color::White()) {
        engine::Node* n = root()->CreateChild(name);
        n->localPosition = Vec3(at.x, at.y, 0);
        n->size = size;
        auto* image = n->AddComponent<Image>();
        image->sprite = {sprite, size};
        image->color = color;
        return image;
    }
    // Allows 12 of 255 in each channel for rounding and blending: a wanted 0.5 is 127 and takes
    // 115 to 139. Alpha is not compared.
    static bool Near(SDL_Color c, Color want) {
        auto close = [](Uint8 v, float w) {
            return std::abs(static_cast<int>(v) - static_cast<int>(w * 255)) <= 12;
        };
        return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
    }
};

TEST_F(RenderTest, ShowcaseDrawsEveryPictureAndFitsEveryText) {
    app::Showcase::Register();
    Load(app::Showcase::kSceneName);
    Surface shot;
    ASSERT_NO_FATAL_FAILURE(Shoot(shot, "showcase.png"));
    const engine::RenderStats& stats = backend->renderer().stats();
    // The name list is indexed only when it holds something, since the message is built whenever
    // the check fails.
    EXPECT_EQ(stats.missingPictures, 0) << (stats.missingNames.empty() ? "" : stats.missingNames[0]);
    EXPECT_EQ(stats.overflowingTexts, 0) << (stats.overflowing.empty() ? "" : stats.overflowing[0]);
    EXPECT_EQ(stats.figures, 9);
    EXPECT_GT(stats.images, 80);
    EXPECT_EQ(stats.texts, 8);
    // Not blank: a real picture has many colours all over the canvas.
    std::set<Uint32> colours;
    // Every seventh pixel both ways, 275 x 155 points, which is plenty for counting colours.
    for (int y = 0; y < shot.s->h; y += 7)
        for (int x = 0; x < shot.s->w; x += 7) {
            SDL_Color c = shot.At({static_cast<float>(x - 960), static_cast<float>(540 - y)});
            // Packs the three channels into one number, so that equal colours fall together in the
            // set.
            colours.insert((c.r << 16) | (c.g << 8) | c.b);
        }
    EXPECT_GT(colours.size(), 500u);
}

// The pages after the gallery show every item each kitchen can make; each page draws all of its
// pictures and fits its title, and the arrows lead round every page back to the gallery.
TEST_F(RenderTest, ShowcasePagesShowEveryItemOfEveryRestaurant) {
    app::Showcase::Register();
    Load(app::Showcase::kSceneName);
    engine::Node* canvas = engine::SceneManager::GetActiveScene()->root()->Find("Canvas");
    ASSERT_TRUE(canvas);
    std::set<std::string> shown;
    int pages = 0;
    // The loop has no condition of its own: it ends when page0 is active again or when an ASSERT
    // fails. The break skips the increment, so pages ends as the number of pages besides the
    // gallery.
    for (engine::Node* page = canvas->Find("page0");; ++pages) {
        ASSERT_TRUE(page && page->activeSelf());
        // The gallery is left out here, as the test before this one checks it.
        if (pages > 0) {
            SCOPED_TRACE(page->name());
            Surface shot;
            ASSERT_NO_FATAL_FAILURE(Shoot(shot, page->name() + ".png"));
            const engine::RenderStats& stats = backend->renderer().stats();
            EXPECT_EQ(stats.missingPictures, 0) << (stats.missingNames.empty() ? "" : stats.missingNames[0]);
            EXPECT_EQ(stats.overflowingTexts, 0) << (stats.overflowing.empty() ? "" : stats.overflowing[0]);
            // Collects item names without their prefix: "item:egg" is kept as "egg", the form
            // AllItemIds is compared with.
            for (auto* image : page->GetComponentsInChildren<engine::Image>())
                if (image->sprite.name.rfind("item:", 0) == 0) shown.insert(image->sprite.name.substr(5));
        }
        // The tap is followed by a step before looking for the page that is now active.
        engine::Input::Tap(page->Find("nextPage"));
        engine::Engine::Get().Step(1.0f / 60);
        // Cleared first, so that a tap which leaves no page active is caught by the ASSERT below.
        page = nullptr;
        for (const auto& n : canvas->children())
            if (n->activeSelf()) page = n.get();
        ASSERT_TRUE(page);
        if (page->name() == "page0") break;
        // Stops a ring of arrows that never returns to page0 from looping forever.
        ASSERT_LT(pages, 100) << "the arrows never lead back to the gallery";
    }
    EXPECT_GE(pages, 5);
    for (int r = 1; r <= 5; ++r)
        for (const std::string& id : game::AllItemIds(*game::FindKitchenPlan(r)))
            EXPECT_TRUE(shown.count(id)) << "restaurant " << r << ": " << id << " is on no page";
}

TEST_F(RenderTest, CountsEveryPictureThatCannotBeFound) {
    const char* names[] = {"icon:no-such-picture", "icon:../svg/egg",     "item:canceled", "item:egg++bread",
                           "item:eggBurnedL2",     "shape:no-such-shape", "picture:egg"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Each name starts from an empty engine, so images of the previous one can't add to the
        // count. The backend and the scene are set up again after the reset.
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetBackend(backend.get());
        engine::SceneManager::Register("SdlTestScene", [](engine::Scene&) {});
        Load("SdlTestScene");
        // A picture that is found stands beside the bad one, so a count of 1 shows that just the
        // bad one was missed.
        AddImage("good", {-300, 0}, {100, 100}, "icon:egg");
        AddImage("bad", {300, 0}, {100, 100}, name);
        const auto& stats = Draw();
        EXPECT_EQ(stats.missingPictures, 1);
        ASSERT_EQ(stats.missingNames.size(), 1u);
        EXPECT_EQ(stats.missingNames[0], name);
    }
}

// Before the game registers its artwork the renderer knows no drawn-in-code picture: it marks each as
// missing and still draws the icon files and plain colours it is given.
TEST_F(RenderTest, WithoutTheGamesArtworkOnlyFilesAndColoursAreDrawn) {
    engine::Artwork::Use(nullptr);
    AddImage("icon", {-600, 0}, {100, 100}, "icon:egg");
    AddImage("plain", {-300, 0}, {100, 100}, "");
    AddImage("shape", {0, 0}, {100, 100}, "shape:table");
    AddImage("item", {300, 0}, {100, 100}, "item:egg");
    root()->CreateChild("figure")->AddComponent<engine::Skeleton>()->PlayClip("idel_02");
    // Copied and not referenced, because Draw runs again further down.
    const auto stats = Draw();
    // The artwork is shared by the whole program, so it is put back before the checks.
    game::UseGameArtwork();
    EXPECT_EQ(stats.missingPictures, 3);
    // The names come in the order of drawing; the icon and the plain colour are not among them.
    EXPECT_EQ(stats.missingNames, (std::vector<std::string>{"shape:table", "item:egg", "figure"}));
    EXPECT_EQ(Draw().missingPictures, 0) << "the game's artwork draws them all";
}

TEST_F(RenderTest, FillsFromTheirStartingEdge) {
    // The bar sits at the canvas origin, so the two offsets also serve as canvas points.
    struct Case {
        const char* what;
        Image::FillMethod method;
        float fill;
        float scaleX, rotation;
        Vec2 filled, empty;  // offsets from the image's centre
    };
    // The bar is 200 x 200, so 50 from the centre is well inside a half or a quarter. A radial
    // fill of 0.25 covers the top right quarter: (50, 50) is filled and (-50, 50) is not. Turning
    // by 90 degrees anticlockwise takes the left edge to the bottom, so the horizontal fill starts
    // there.
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0.5f, 1, 0, {-50, 0}, {50, 0}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0.5f, 1, 0, {0, -50}, {0, 50}},
        {"radial from the top, clockwise", Image::FillMethod::Radial360, 0.25f, 1, 0, {50, 50}, {-50, 50}},
        {"mirrored fills from the right", Image::FillMethod::Horizontal, 0.5f, -1, 0, {50, 0}, {-50, 0}},
        {"turned a quarter fills from the bottom",
         Image::FillMethod::Horizontal,
         0.5f,
         1,
         90,
         {0, -50},
         {0, 50}},
    };
    const Color red{0.9f, 0.1f, 0.1f, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A black ground for every case, so an unfilled part has a known colour.
        Image* back = AddImage("back", {0, 0}, {1920, 1080}, "", Color{0, 0, 0, 1});
        Image* bar = AddImage("bar", {0, 0}, {200, 200}, "shape:rect", red);
        bar->type = Image::Type::Filled;
        bar->fillMethod = c.method;
        bar->fillAmount = c.fill;
        bar->node()->localScale.x = c.scaleX;
        bar->node()->localRotation = c.rotation;
        Surface shot;
        ASSERT_NO_FATAL_FAILURE(Shoot(shot));
        EXPECT_TRUE(Near(shot.At(c.filled), red));
        EXPECT_TRUE(Near(shot.At(c.empty), {0, 0, 0, 1}));
        back->node()->Destroy();
        bar->node()->Destroy();
        // A step of no time after the two Destroy calls, before the next case adds its nodes.
        engine::Engine::Get().Step(0);
    }
}

TEST_F(RenderTest, TintsPicturesAndPlainColours) {
    // Over black, so that a tint's alpha shows as a darker colour; the same picture in two tints must not
    // share one texture, and a tint must be applied once (it is made into the picture, not also laid on).
    AddImage("back", {0, 0}, {1920, 1080}, "", Color{0, 0, 0, 1});
    // tint is the colour given to the image and seen the colour expected over black. For the
    // half-clear shape 0.8, 0.2, 0.3 at alpha 0.5 gives 0.4, 0.1, 0.15; a tint applied twice would
    // come out darker still.
    struct Case {
        const char* what;
        const char* sprite;
        Color tint;
        float rotation;
        Color seen;
    };
    const Case cases[] = {
        {"a rectangle", "shape:rect", {0.1f, 0.2f, 0.9f, 1}, 0, {0.1f, 0.2f, 0.9f, 1}},
        {"a turned rectangle", "shape:rect", {0.9f, 0.6f, 0.1f, 1}, 30, {0.9f, 0.6f, 0.1f, 1}},
        {"a half-clear rectangle", "shape:rect", {1, 1, 1, 0.5f}, 0, {0.5f, 0.5f, 0.5f, 1}},
        {"a shape", "shape:rounded", {0.8f, 0.2f, 0.3f, 1}, 0, {0.8f, 0.2f, 0.3f, 1}},
        {"the same shape in another tint", "shape:rounded", {0.2f, 0.7f, 0.4f, 1}, 0, {0.2f, 0.7f, 0.4f, 1}},
        {"a half-clear shape", "shape:rounded", {0.8f, 0.2f, 0.3f, 0.5f}, 0, {0.4f, 0.1f, 0.15f, 1}},
        {"a plain colour", "", {0.2f, 0.8f, 0.3f, 1}, 0, {0.2f, 0.8f, 0.3f, 1}},
    };
    constexpr int n = static_cast<int>(std::size(cases));
    auto at = [](int i) {
        // Spreads the seven images from -800 to 800, about 267 apart. The one turned by 30 degrees
        // is about 246 wide, so it doesn't reach its neighbours.
        return Vec2{-800.0f + 1600.0f * static_cast<float>(i) / static_cast<float>(n - 1), 0};
    };
    for (int i = 0; i < n; ++i) {
        Image* image = AddImage(cases[i].what, at(i), {180, 180}, cases[i].sprite, cases[i].tint);
        image->node()->localRotation = cases[i].rotation;
    }
    AddImage("clear", {0, 300}, {200, 200}, "", Color::Clear());
    engine::Node* label = root()->CreateChild("label");
    label->localPosition = Vec3(0, -300, 0);
    label->size = {600, 200};
    auto* text = label->AddComponent<engine::Text>();
    // Upright strokes, large and bold, so that a level line of samples crosses solid colour and
    // not just soft edges.
    text->text = "IIIII";
    text->fontSize = 180;
    text->bold = true;
    text->color = {0.9f, 0.3f, 0.2f, 1};
    Surface shot;
    ASSERT_NO_FATAL_FAILURE(Shoot(shot));
    for (int i = 0; i < n; ++i) {
        const SDL_Color c = shot.At(at(i));
        EXPECT_TRUE(Near(c, cases[i].seen))
            << cases[i].what << ": " << int{c.r} << "," << int{c.g} << "," << int{c.b};
    }
    const engine::RenderStats& stats = backend->renderer().stats();
    // The seven cases and the black ground make 8.
    EXPECT_EQ(stats.images, n + 1);  // a clear image is only a tap area
    EXPECT_EQ(stats.texts, 1);
    bool textShown = false;  // in its colour somewhere on its row of strokes
    // Tries every second pixel along the row and stops at the first match, as the exact place of a
    // stroke depends on the font.
    for (float x = -250; x <= 250 && !textShown; x += 2) textShown = Near(shot.At({x, -300}), text->color);
    EXPECT_TRUE(textShown);
}

TEST_F(RenderTest, ScrollViewShowsItsContentOnlyInsideItself) {
    AddImage("back", {0, 0}, {1920, 1080}, "", Color{0, 0, 0, 1});
    // The view covers -100 to 100 both ways. It is as black as the ground, so white outside it can
    // only be content that was not clipped.
    Image* view = AddImage("view", {0, 0}, {200, 200}, "", Color{0, 0, 0, 1});
    auto* scroll = view->node()->AddComponent<engine::ScrollRect>();
    engine::Node* content = view->node()->CreateChild("content");
    content->size = {800, 200};
    scroll->content = content;
    auto* wide = content->CreateChild("wide");
    wide->size = {800, 100};
    wide->AddComponent<Image>()->color = {1, 1, 1, 1};
    Surface shot;
    ASSERT_NO_FATAL_FAILURE(Shoot(shot));
    EXPECT_TRUE(Near(shot.At({0, 0}), {1, 1, 1, 1}));
    // The white strip reaches from -400 to 400, so this point is on the strip but outside the
    // view.
    EXPECT_TRUE(Near(shot.At({300, 0}), {0, 0, 0, 1}));
}

TEST_F(RenderTest, ItemStackKeepsItsPictureShapeAndMarksBurntAndCooked) {
    // A cooked egg is a fried egg, plainly not the raw one; burnt food is much darker.
    AddImage("raw egg", {-600, -250}, {200, 200}, "item:egg");
    AddImage("cooked egg", {-200, -250}, {200, 200}, "item:eggcooked");
    AddImage("burnt egg", {200, -250}, {200, 200}, "item:eggcookedBurned");
    Surface shot;
    ASSERT_NO_FATAL_FAILURE(Shoot(shot));
    // The sum of three channels, from 0 to 765; the bytes are widened to int before they are
    // added.
    auto brightness = [](SDL_Color c) { return c.r + c.g + c.b; };
    auto apart = [](SDL_Color a, SDL_Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    // The same spot in both pictures, 40 left of the centre and 20 above it.
    const SDL_Color rawEgg = shot.At({-640, -230}), friedEgg = shot.At({-240, -230});
    EXPECT_GT(apart(rawEgg, friedEgg), 120) << "the egg's white beside its yolk";
    // Taken 40 below the centre of the burnt egg, and it must have less than half the fried egg's
    // brightness.
    EXPECT_LT(brightness(shot.At({200, -290})), brightness(friedEgg) / 2);
    EXPECT_EQ(backend->renderer().stats().missingPictures, 0);
}

// Every cookable food of the five kitchens drawn raw (top row) and cooked (bottom row) on a plain
// ground: the two differ in colour and in outline, as a player sees them on a burner.
TEST_F(RenderTest, CookedFoodDiffersFromRawInColourAndShape) {
    std::vector<std::string> words;
    // A food cooked in several kitchens is taken once, at its first place.
    for (const game::KitchenPlan& plan : game::KitchenPlans())
        for (const game::FoodItemPlan& food : plan.foodItems)
            if (food.isCookable && std::find(words.begin(), words.end(), food.itemName) == words.end())
                words.push_back(food.itemName);
    // The ninth column is at -840 + 210 * 8 = 840 and its box ends at 940, inside the edge at 960.
    // A tenth would lie off the canvas, where reading pixels is out of range.
    ASSERT_LE(words.size(), 9u) << "one column each across the shot";
    const Color ground{0.5f, 0.5f, 0.5f, 1};
    AddImage("ground", {0, 0}, {1920, 1080}, "", ground);
    const auto column = [](std::size_t i) { return -840.0f + 210.0f * static_cast<float>(i); };
    for (std::size_t i = 0; i < words.size(); ++i) {
        AddImage(words[i], {column(i), 250}, {200, 200}, "item:" + words[i]);
        AddImage(words[i] + "cooked", {column(i), -250}, {200, 200}, "item:" + words[i] + "cooked");
    }
    Surface shot;
    ASSERT_NO_FATAL_FAILURE(Shoot(shot));
    EXPECT_EQ(backend->renderer().stats().missingPictures, 0);
    // What of a 200 x 200 box is food, and the food's mean colour.
    struct Look {
        // One flag per sampled point, 100 x 100 of them, always in the same order, so index k
        // means the same place in the raw and the cooked picture.
        std::vector<bool> food;
        float r = 0, g = 0, b = 0;
    };
    const auto look = [&](Vec2 centre) {
        Look l;
        int n = 0;
        for (int dy = -100; dy < 100; dy += 2)
            for (int dx = -100; dx < 100; dx += 2) {
                const SDL_Color c =
                    shot.At({centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy)});
                // Anything that stands out from the ground by more than the tolerance of Near; a
                // part of the food in that same grey counts as ground.
                const bool food = !Near(c, ground);
                l.food.push_back(food);
                if (!food) continue;
                l.r += c.r, l.g += c.g, l.b += c.b, ++n;
            }
        // With no food found the means stay 0 and nothing is divided by zero.
        if (n > 0) l.r /= static_cast<float>(n), l.g /= static_cast<float>(n), l.b /= static_cast<float>(n);
        return l;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(words[i]);
        const Look raw = look({column(i), 250}), cooked = look({column(i), -250});
        const float colour =
            std::abs(raw.r - cooked.r) + std::abs(raw.g - cooked.g) + std::abs(raw.b - cooked.b);
        // either counts the points covered by at least one of the two pictures, onlyOne those
        // covered by exactly one.
        int either = 0, onlyOne = 0;
        for (std::size_t k = 0; k < raw.food.size(); ++k) {
            either += raw.food[k] || cooked.food[k];
            onlyOne += raw.food[k] != cooked.food[k];
        }
        EXPECT_GT(colour, 60) << "mean colours " << raw.r << "," << raw.g << "," << raw.b << " and "
                              << cooked.r << "," << cooked.g << "," << cooked.b;
        // Scaled to the size of the food: with 5000 points covered, more than 1000 must belong to
        // one picture alone.
        EXPECT_GT(onlyOne, either / 5) << "outlines differ on " << onlyOne << " of " << either << " points";
    }
}

TEST_F(RenderTest, FiguresMoveWithTheirClips) {
    engine::Node* figure = root()->CreateChild("figure");
    figure->size = {300, 560};
    auto* skeleton = figure->AddComponent<engine::Skeleton>();
    skeleton->SetSkin("customer1");
    // Starts the clip, moves the clock on by hand and samples the shot. No engine step runs in
    // between, so the clip's time is the change that reaches the pose.
    auto shotOf = [&](const char* clip, double at, std::vector<Uint32>& px) {
        skeleton->PlayClip(clip, true, 1);
        engine::Time::time += at;
        Surface s;
        ASSERT_NO_FATAL_FAILURE(Shoot(s));
        // Samples 140 x 80 points around the figure, canvas x from -200 to 195 and y from 340 down
        // to -355. The figure's box is 300 x 560 about the origin, so there is a margin for limbs
        // that reach outside it.
        for (int y = 200; y < 900; y += 5)
            for (int x = 760; x < 1160; x += 5) {
                SDL_Color c = s.At({static_cast<float>(x - 960), static_cast<float>(540 - y)});
                px.push_back((c.r << 16) | (c.g << 8) | c.b);
            }
    };
    std::vector<Uint32> idle, jump, angry;
    ASSERT_NO_FATAL_FAILURE(shotOf("idel_02", 0.1, idle));
    ASSERT_NO_FATAL_FAILURE(shotOf("happy_jump_05", 0.3, jump));
    ASSERT_NO_FATAL_FAILURE(shotOf("angry_04", 0.03, angry));
    // One differing sample is enough, so this shows that the poses differ and not by how much.
    EXPECT_NE(idle, jump);
    EXPECT_NE(idle, angry);
    EXPECT_EQ(backend->renderer().stats().missingPictures, 0);
    EXPECT_EQ(backend->renderer().stats().figures, 1);
}

TEST_F(RenderTest, AFrameThatLooksAsTheLastIsNotDrawnAgain) {
    AddImage("back", {0, 0}, {1920, 1080}, "", Color::White());
    Image* mover = AddImage("mover", {0, 0}, {100, 100}, "shape:rounded", {0.8f, 0.2f, 0.3f, 1});
    Draw();
    // Taken after the first draw, which has to be presented because nothing was shown before it.
    const long long first = backend->framesPresented();
    Draw();
    EXPECT_EQ(backend->framesPresented(), first);  // the window still shows it
    EXPECT_FALSE(backend->lastFrameDrawn());
    // A change is a function that alters the live scene, and the changes add up from one entry to
    // the next.
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a move", [&] { mover->node()->localPosition = Vec3(10, 0, 0); }},
        {"a tint",
         [&] {
             // Only the alpha differs from the colour before.
             mover->color = {0.8f, 0.2f, 0.3f, 0.5f};
         }},
        {"a new picture",
         [&] {
             AddImage("more", {300, 0}, {50, 50}, "shape:rounded");
         }},
        {"a lost window", [&] { backend->renderer().Redraw(); }},
    };
    for (const Change& c : changes) {
        // Each change must present exactly one frame, and the draw after it none. Redraw leaves
        // the scene as it is, yet it must present one too.
        c.make();
        const long long before = backend->framesPresented();
        Draw();
        EXPECT_EQ(backend->framesPresented(), before + 1) << c.what;
        Draw();
        EXPECT_EQ(backend->framesPresented(), before + 1) << c.what << ", then nothing";
    }
    // A capture always draws, so the shot holds the frame.
    Surface shot;
    ASSERT_NO_FATAL_FAILURE(Shoot(shot));
    // A point on the white ground, clear of the mover at (10, 0) and of the picture added at (300,
    // 0).
    EXPECT_TRUE(Near(shot.At({0, 300}), Color::White()));
}

// A freed texture's address can come back for the next one made; a call naming the new one must not
// pass for the call of the last frame that named the old one, or its pixels are left as they were.
TEST_F(RenderTest, ACallNamingATextureMadeWhereAFreedOneWasIsNotTheSameCall) {
    SDL_Renderer* sdl = backend->renderer().sdl();
    auto make = [&] {
        return engine::TextureLedger::Create(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    };
    // Both lists get the same size and background, so two of them can differ only in their one
    // call.
    auto listOf = [](const engine::DrawCall& call) {
        engine::DrawList list;
        list.Clear(1920, 1080, {0, 0, 0, 255});
        list.calls.push_back(call);
        return list;
    };
    engine::DrawCall old;
    // Name records the texture together with its serial from the ledger, and the comparison relies
    // on the pair.
    old.Name(make());
    ASSERT_TRUE(old.texture) << SDL_GetError();
    old.dest = {100, 100, 64, 64};
    EXPECT_NE(old.serial, 0u);
    // Keeps the list of the last frame, with a texture pointer that is about to go stale.
    const engine::DrawList before = listOf(old);
    engine::TextureLedger::Destroy(old.texture);
    // The old pointer serves here as a key to look up and is not drawn with.
    EXPECT_EQ(engine::TextureLedger::Serial(old.texture), 0u);  // no longer known
    // Numbers are never handed out twice, whatever is freed between.
    std::set<std::uint64_t> serials{old.serial};
    SDL_Texture* next = nullptr;
    for (int i = 0; i < 16; ++i) {
        // Frees the last texture before making the next, which gives the allocator the chance to
        // return the same address.
        if (next) engine::TextureLedger::Destroy(next);
        next = make();
        ASSERT_TRUE(next) << SDL_GetError();
        // insert reports false for a number already in the set, which includes the first
        // texture's.
        EXPECT_TRUE(serials.insert(engine::TextureLedger::Serial(next)).second);
    }
    // The new texture as it would be named had it come at the old one's address.
    engine::DrawCall reused = old;
    reused.serial = engine::TextureLedger::Serial(next);
    EXPECT_FALSE(before == listOf(reused));
    // Not one leading call matches, so nothing of the old frame may be taken over for the new one.
    EXPECT_EQ(before.CommonPrefix(listOf(reused)), 0u);
    // The other direction: an unchanged call still compares equal.
    EXPECT_EQ(before, listOf(old));
    engine::TextureLedger::Destroy(next);
}

TEST_F(RenderTest, APlainShadeIsAFillThatDarkensWhatIsUnder) {
    AddImage("back", {0, 0}, {1920, 1080}, "", Color::White());
    AddImage("shade", {0, 0}, {1920, 1080}, "shape:shade", {0, 0, 0, 0.5f});
    Surface shot;
    ASSERT_NO_FATAL_FAILURE(Shoot(shot));
    EXPECT_TRUE(Near(shot.At({0, 0}), {0.5f, 0.5f, 0.5f, 1}));
    const engine::DrawList& list = backend->renderer().drawList();
    ASSERT_FALSE(list.calls.empty());
    // The shade was added last and lies on top, so its call is the last in the list.
    EXPECT_EQ(list.calls.back().kind, engine::DrawCall::Kind::Fill);  // not a copy of its pixels
    EXPECT_EQ(list.calls.back().blend, SDL_BLENDMODE_BLEND);
}

// A plain rectangle keeps one pixel of texture, however large; turned, or cut as a filled bar, that
// pixel stretched draws the whole of it in its colour.
TEST_F(RenderTest, APlainShadeTurnedOrCutIsDrawnWholeFromOnePixel) {
    AddImage("back", {0, 0}, {1920, 1080}, "", Color::White());
    Image* turned = AddImage("turned", {-400, 0}, {600, 300}, "shape:shade");
    // Turned, 600 x 300 covers x from -550 to -250 and y from -300 to 300. So (-400, 280) is now
    // inside, and (-650, 0), inside before the turn, is not.
    turned->node()->localRotation = 90;
    Image* bar = AddImage("bar", {400, 0}, {600, 300}, "shape:shade");
    bar->node()->localRotation = 90;
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // The turned bar covers y from -300 to 300 and starts at its lower end, so a half fill reaches
    // up to 0: (400, -140) is dark and (400, 140) is not.
    bar->fillAmount = 0.5f;
    // Read before the draw, which is when the pictures for the two images are made.
    const std::size_t before = backend->renderer().pictures().stats().bytes;
    Surface shot;
    ASSERT_NO_FATAL_FAILURE(Shoot(shot));
    // At most one pixel of four bytes for each of the two images.
    EXPECT_LE(backend->renderer().pictures().stats().bytes - before, 2 * 4u);
    const Color black{0, 0, 0, 1};
    struct Case {
        Vec2 at;
        bool shaded;
    };
    const Case cases[] = {
        {{-400, 0}, true},   {{-400, 280}, true},   // turned upright: taller than wide
        {{-650, 0}, false},  {{-400, -280}, true},  // its former width is outside now
        {{400, -140}, true}, {{400, 140}, false},   // half the bar, from its turned starting edge
        {{550, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // Checked against black and against white, so a blended grey fails in either case.
        EXPECT_EQ(Near(shot.At(c.at), black), c.shaded);
        EXPECT_EQ(Near(shot.At(c.at), Color::White()), !c.shaded);
    }
}

TEST_F(RenderTest, MarkedSceneryIsDrawnOnceAndKeepsItsPlaceInTheDrawOrder) {
    const Color blue{0.1f, 0.2f, 0.9f, 1}, red{0.9f, 0.1f, 0.1f, 1}, yellow{0.9f, 0.9f, 0.1f, 1};
    // The order of adding is the order of drawing: the walker comes after the room and before the
    // table and the chair.
    Image* back = AddImage("back", {0, 0}, {1920, 1080}, "", Color{0.1f, 0.5f, 0.2f, 1});
    Image* room = AddImage("room", {0, 0}, {1920, 1080}, "shape:panel", Color::White());
    Image* walker = AddImage("walker", {-600, 0}, {100, 100}, "", red);
    Image* table = AddImage("table", {0, 0}, {200, 200}, "", blue);  // drawn after the walker
    Image* chair = AddImage("chair", {600, 0}, {100, 100}, "", yellow);
    // The walker is left unmarked, as the one thing that moves.
    for (Image* i : {back, room, table, chair}) i->node()->SetStaticLayer(true);
    Draw();
    // The number of calls in the layer while the walker stands clear of the table, used as the
    // measure below.
    const std::size_t all = backend->renderer().layerCalls();
    EXPECT_GE(all, 4u);
    EXPECT_FALSE(backend->renderer().layerFrozen());

    // Where the walker passes behind the table, the table is drawn after it again.
    walker->node()->localPosition = Vec3(120, 0, 0);
    // The walker now covers x from 70 to 170 and the table ends at 100, so they overlap between 70
    // and 100.
    Surface behind;
    ASSERT_NO_FATAL_FAILURE(Shoot(behind, "behind.png"));
    // The table's call leaves the layer, because it has to be drawn after the walker. The chair is
    // also later in the order but does not touch the walker, so it stays.
    EXPECT_EQ(backend->renderer().layerCalls(), all - 1);
    // (85, 0) is in the overlap and shows the table; (150, 0) is past the table's edge and shows
    // the walker.
    EXPECT_TRUE(Near(behind.At({85, 0}), blue));
    EXPECT_TRUE(Near(behind.At({150, 0}), red));
    EXPECT_TRUE(Near(behind.At({600, 0}), yellow));

    // A change to the scenery shows at once.
    chair->color = blue;
    Surface changed;
    ASSERT_NO_FATAL_FAILURE(Shoot(changed, "changed.png"));
    EXPECT_TRUE(Near(changed.At({600, 0}), blue));

    // Pixel for pixel what the same scene draws with nothing marked.
    for (Image* i : {back, room, table, chair}) i->node()->SetStaticLayer(false);
    Surface plain;
    ASSERT_NO_FATAL_FAILURE(Shoot(plain, "plain.png"));
    // Rows must have the same length in bytes before the two blocks can be compared as one.
    ASSERT_EQ(changed.s->pitch, plain.s->pitch);
    EXPECT_EQ(
        std::memcmp(changed.s->pixels, plain.s->pixels, static_cast<std::size_t>(plain.s->pitch) * 1080), 0);
}

TEST_F(RenderTest, WhatStaysTheSameIsCopiedFromALayerAndAPanelFreezesWhatIsUnder) {
    AddImage("back", {0, 0}, {1920, 1080}, "", Color{0.1f, 0.5f, 0.2f, 1});
    AddImage("room", {0, 0}, {1920, 1080}, "shape:panel", Color::White());
    Image* mover = AddImage("mover", {-400, 0}, {100, 100}, "", Color{0.9f, 0.1f, 0.1f, 1});
    Draw();
    mover->node()->localPosition = Vec3(400, 0, 0);
    // Nothing is marked here: the renderer finds what stayed the same by comparing with the frame
    // before, so it takes a second draw.
    Draw();
    EXPECT_GT(backend->renderer().layerCalls(), 0u);  // the two screens under it stayed the same
    EXPECT_FALSE(backend->renderer().layerFrozen());
    mover->node()->localPosition = Vec3(0, 0, 0);
    Surface moved;
    ASSERT_NO_FATAL_FAILURE(Shoot(moved, "moved.png"));
    EXPECT_TRUE(Near(moved.At({0, 0}), {0.9f, 0.1f, 0.1f, 1}));  // drawn over the layer where it is now
    // The mover's former place must not keep its red.
    EXPECT_FALSE(Near(moved.At({400, 0}), {0.9f, 0.1f, 0.1f, 1}));

    // A blocking panel: the scene under its shade is one frozen, dimmed copy.
    AddImage("shade", {0, 0}, {1920, 1080}, "shape:shade", {0, 0, 0, 0.5f});
    // Added after the shade, so it is drawn above it and is not part of the frozen scene.
    Image* box = AddImage("box", {0, 300}, {200, 100}, "", Color{0.2f, 0.2f, 0.9f, 1});
    Draw();
    EXPECT_TRUE(backend->renderer().layerFrozen());
    // Counted once the frozen copy exists, so that the next two draws are measured from it.
    const long long drawn = backend->framesPresented();
    mover->node()->localPosition = Vec3(-300, 0, 0);  // under the panel: waits for the next refresh
    Draw();
    EXPECT_EQ(backend->framesPresented(), drawn);
    box->color = {0.9f, 0.9f, 0.2f, 1};  // on the panel: shows at once
    Draw();
    EXPECT_EQ(backend->framesPresented(), drawn + 1);
    Surface panel;
    ASSERT_NO_FATAL_FAILURE(Shoot(panel, "panel.png"));  // a capture shows everything as it is
    // The mover's 0.9, 0.1, 0.1 under a half-clear black shade is 0.45, 0.05, 0.05, at the place
    // it moved to while frozen.
    EXPECT_TRUE(Near(panel.At({-300, 0}), {0.45f, 0.05f, 0.05f, 1}));
    EXPECT_TRUE(Near(panel.At({0, 300}), {0.9f, 0.9f, 0.2f, 1}));
}

}  // namespace

// What the window shows after drawing only the regions that changed must be, byte for byte, what
// drawing the whole frame gives: each case moves things a few frames, and a second renderer, on pixels
// of the window's format, draws every frame whole beside the window.
TEST_F(RenderTest, AFrameDrawnWhereItChangedIsTheFrameDrawnWhole) {
    SDL_Surface* window = SDL_GetWindowSurface(backend->window());
    ASSERT_TRUE(window) << SDL_GetError();
    // The window's own pixel format, so that both renderers blend and round in the same way.
    SDL_Surface* beside = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, window->format->format);
    ASSERT_TRUE(beside) << SDL_GetError();
    SDL_Renderer* besideSdl = SDL_CreateSoftwareRenderer(beside);
    ASSERT_TRUE(besideSdl) << SDL_GetError();
    // Reads a renderer's whole target as four bytes a pixel, whatever its own format, so the two
    // results can be compared directly.
    auto pixels = [&](SDL_Renderer* r, std::vector<Uint8>& out) {
        out.assign(1920u * 1080u * 4u, 0);
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 1920 * 4), 0);
    };
    // Returns the node so that a case can move it. The clip loops from the current clock, which
    // the case moves on by itself.
    auto figure = [&](const char* name, Vec2 at, const char* clip) {
        engine::Node* n = root()->CreateChild(name);
        n->localPosition = Vec3(at.x, at.y, 0);
        n->size = {150, 280};
        auto* skeleton = n->AddComponent<engine::Skeleton>();
        skeleton->SetSkin("customer1");
        skeleton->PlayClip(clip, true, 1);
        return n;
    };
    auto text = [&](const char* name, Vec2 at) {
        engine::Node* n = root()->CreateChild(name);
        n->localPosition = Vec3(at.x, at.y, 0);
        n->size = {300, 80};
        auto* t = n->AddComponent<engine::Text>();
        t->fontSize = 48;
        return t;
    };
    // build sets up a scene and returns the function that moves it. That function returns true for
    // a frame that has to be drawn by regions, and false where drawing it whole is fine too.
    struct Case {
        const char* what;
        // Makes the scene, then moves it a frame; true where that frame must be drawn by regions.
        std::function<std::function<bool(int)>()> build;
    };
    const Case cases[] = {
        {"figures walking through a room, a counter and a bar",
         [&]() -> std::function<bool(int)> {
             Image* back = AddImage("back", {0, 0}, {1920, 1080}, "", Color{0.3f, 0.5f, 0.2f, 1});
             Image* room = AddImage("room", {0, 0}, {1800, 1000}, "shape:panel", Color::White());
             Image* table = AddImage("table", {0, -100}, {300, 200}, "shape:rounded", {0.5f, 0.3f, 0.1f, 1});
             // The scenery is marked, so regions are also tested together with a static layer.
             for (Image* i : {back, room, table}) i->node()->SetStaticLayer(true);
             engine::Node* walker = figure("walker", {-500, -100}, "walk");
             engine::Node* other = figure("other", {400, 50}, "idel_02");
             engine::Text* counter = text("counter", {-700, 400});
             Image* bar = AddImage("bar", {600, 400}, {400, 40}, "shape:rounded", {0.2f, 0.8f, 0.3f, 1});
             bar->type = Image::Type::Filled;
             bar->fillMethod = Image::FillMethod::Horizontal;
             // Captures by value: the pointers are locals of build, which has returned by the time
             // this runs.
             return [=](int frame) {
                 // Over frames 1 to 6 the walker goes from -463 to -278, the counter from 107 to
                 // 142 and the bar from 0.2 to 0.7.
                 walker->localPosition = Vec3(-500 + 37.0f * frame, -100, 0);
                 other->localPosition = Vec3(400, 50 - 11.0f * frame, 0);
                 counter->text = std::to_string(100 + 7 * frame);
                 bar->fillAmount = 0.1f + 0.1f * frame;
                 // The test draws without stepping the engine, so it moves the clock itself to
                 // make the clips play.
                 engine::Time::time += 0.07;
                 return false;
             };
         }},
        {"a pop-up growing, a picture turning, a clock running down and a box passing over turned things",
         [&]() -> std::function<bool(int)> {
             AddImage("back", {0, 0}, {1920, 1080}, "", Color{0.2f, 0.2f, 0.6f, 1});
             AddImage("room", {0, 0}, {1920, 1080}, "shape:panel", Color{0.9f, 0.8f, 0.7f, 1});
             Image* popup =
                 AddImage("popup", {-400, 100}, {300, 200}, "shape:rounded", {0.9f, 0.4f, 0.2f, 1});
             Image* turning =
                 AddImage("turning", {300, -200}, {120, 120}, "shape:bubble", {1, 0.9f, 0.1f, 1});
             Image* clock =
                 AddImage("clock", {600, 200}, {160, 160}, "shape:rounded", {0.1f, 0.7f, 0.9f, 0.8f});
             clock->type = Image::Type::Filled;
             clock->fillMethod = Image::FillMethod::Radial360;
             // Still, turned and cut by what passes over them: too large to turn once, a plain
             // colour turned, and a clock standing half full.
             Image* big = AddImage("big", {-300, -250}, {520, 520}, "shape:bubble", {0.3f, 0.9f, 0.5f, 0.9f});
             big->node()->localRotation = 25;
             Image* plain = AddImage("plain", {100, -250}, {200, 120}, "", {0.8f, 0.1f, 0.6f, 0.7f});
             plain->node()->localRotation = -35;
             Image* half =
                 AddImage("half", {-700, -250}, {200, 200}, "shape:rounded", {0.9f, 0.9f, 0.9f, 0.8f});
             half->type = Image::Type::Filled;
             half->fillMethod = Image::FillMethod::Radial360;
             half->fillAmount = 0.55f;
             Image* passer = AddImage("passer", {-800, -250}, {60, 60}, "", {0.1f, 0.1f, 0.1f, 1});
             return [=](int frame) {
                 // The passer goes from (-640, -230) to (160, -130) in six frames, over the half
                 // clock, the big bubble and the turned plain box.
                 passer->node()->localPosition = Vec3(-800 + 160.0f * frame, -250 + 20.0f * frame, 0);
                 // The pop-up grows from 0.73 to 1.38 of its size, while the clock runs down from
                 // 0.88 to 0.28.
                 const float s = 0.6f + 0.13f * frame;
                 popup->node()->localScale = Vec3(s, s, 1);
                 turning->node()->localRotation = 17.0f * frame;
                 clock->fillAmount = 1 - 0.12f * frame;
                 return false;
             };
         }},
        {"a scroll view's content sliding and a counter on panels over a shade, and a box under it",
         [&]() -> std::function<bool(int)> {
             AddImage("back", {0, 0}, {1920, 1080}, "", Color{0.6f, 0.6f, 0.6f, 1});
             AddImage("room", {0, 0}, {1920, 1080}, "shape:panel", Color::White());
             Image* under =
                 AddImage("under", {-600, -300}, {120, 120}, "shape:rounded", {0.9f, 0.2f, 0.2f, 1});
             AddImage("shade", {0, 0}, {1920, 1080}, "shape:shade", {0, 0, 0, 0.5f});
             Image* view = AddImage("view", {-500, 0}, {400, 300}, "", Color{0.1f, 0.1f, 0.1f, 1});
             auto* scroll = view->node()->AddComponent<engine::ScrollRect>();
             engine::Node* content = view->node()->CreateChild("content");
             // Three times as wide as the view, so tiles enter and leave at its edges as the
             // content slides.
             content->size = {1200, 300};
             scroll->content = content;
             for (int k = 0; k < 6; ++k) {
                 engine::Node* tile = content->CreateChild("tile" + std::to_string(k));
                 // Tile centres run from -500 to 500 in steps of 200.
                 tile->localPosition = Vec3(-500.0f + 200 * k, 0, 0);
                 tile->size = {150, 150};
                 auto* image = tile->AddComponent<Image>();
                 image->sprite = {"shape:rounded", {150, 150}};
                 image->color = {0.2f * k, 0.5f, 1 - 0.15f * k, 1};
             }
             AddImage("panel", {400, 0}, {600, 500}, "shape:panel", Color::White());
             engine::Text* counter = text("counter", {400, 0});
             return [=](int frame) {
                 // Slides 53 to the left a frame, 318 in all by frame 6.
                 content->localPosition = Vec3(-53.0f * frame, 0, 0);
                 counter->text = std::to_string(9 - frame);
                 // Frame 3 alone must be drawn by regions; in the other frames the content and the
                 // counter are all that change.
                 if (frame != 3) return false;
                 // What moved under the shade shows once the frozen scene is due again.
                 under->node()->localPosition = Vec3(-300, -300, 0);
                 // Waits past the refresh interval of the frozen scene, or the move made just
                 // above would not be due in this frame.
                 SDL_Delay(engine::SdlRenderer::kRefreezeMs + 50);
                 return true;
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a fresh scene, without the nodes of the one before.
        Load("SdlTestScene");
        // Made anew for each case, so it rasterizes the pictures at the sizes the window does.
        auto wholeRenderer = std::make_unique<engine::SdlRenderer>(besideSdl, SIZZLORA_SOURCE_ASSETS_DIR);
        // Builds the scene before frame 0, which then shows it unmoved.
        const auto move = c.build();
        int byRegions = 0;
        for (int frame = 0; frame <= 6; ++frame) {
            // The test of frame comes first, so move is not called for frame 0, the first draw of
            // the new scene.
            const bool mustRegion = frame > 0 && move(frame);
            Draw();
            // Makes the second renderer draw everything again. Otherwise it could skip or limit
            // its own drawing, and would no longer be a measure for the window's.
            wholeRenderer->Redraw();
            wholeRenderer->Draw(engine::DrawOrder::Scenes());
            // A list of damaged regions that is not empty means the window's frame was drawn by
            // regions.
            const bool regions = !backend->renderer().damage().empty();
            byRegions += regions;
            if (mustRegion) EXPECT_TRUE(regions) << "frame " << frame;
            std::vector<Uint8> drawn, whole;
            ASSERT_NO_FATAL_FAILURE(pixels(backend->renderer().sdl(), drawn));
            ASSERT_NO_FATAL_FAILURE(pixels(besideSdl, whole));
            // Compared with == inside EXPECT_TRUE, so that a failure doesn't print two buffers of
            // 8,294,400 bytes each.
            EXPECT_TRUE(drawn == whole)
                << "frame " << frame << (regions ? ", drawn by regions" : ", drawn whole");
        }
        // Without this a case could pass with every frame drawn whole, and regions would not have
        // been tested.
        EXPECT_GT(byRegions, 0) << "no frame was drawn by regions";
    }
    // The renderer draws into the surface, so it goes first. The SdlRenderer objects that used it
    // ended with their cases.
    SDL_DestroyRenderer(besideSdl);
    SDL_FreeSurface(beside);
}
