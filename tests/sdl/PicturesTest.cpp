/*
 * Compares the pictures on disk with the list in icons.txt, then exercises the cache that
 * rasterizes them. Two helpers return sets of bare names, one from the list and one from the svg
 * folder, so one equality check finds both a missing and an extra file. The other tests ask the
 * renderer's cache for icons and for shapes drawn in code, at chosen pixel sizes. They tell reuse
 * from new work by comparing pointers and by the cache's raster and texture counters, read as
 * differences from an earlier value.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "SdlFixture.h"
#include "art/ArtCatalogue.h"
#include "art/FigureArt.h"
#include "art/ItemArt.h"
#include "art/ShapeArt.h"

namespace {

// If the file can't be opened the loop ends at once and the set is empty; the size check in the
// first test catches that.
std::set<std::string> ListedIcons() {
    std::ifstream in(std::string(SIZZLORA_SOURCE_ASSETS_DIR) + "/../tools/import_icons/icons.txt");
    std::set<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and substr keeps the whole line. "egg # note" becomes
        // "egg ".
        line = line.substr(0, line.find('#'));
        // Drops inner blanks too, and the carriage return of a CRLF line, so the name compares
        // equal to a file's stem.
        line.erase(std::remove_if(line.begin(), line.end(), ::isspace), line.end());
        if (!line.empty()) out.insert(line);
    }
    return out;
}

std::set<std::string> ShippedIcons() {
    std::set<std::string> out;
    // Looks at this one folder without descending, and throws if it is absent. LICENSE lies here
    // too and is passed over for its extension.
    for (auto& e : std::filesystem::directory_iterator(std::string(SIZZLORA_SOURCE_ASSETS_DIR) + "/svg"))
        if (e.path().extension() == ".svg") out.insert(e.path().stem().string());
    return out;
}

class PicturesTest : public SdlFixture {};

TEST_F(PicturesTest, ShipsExactlyTheListedPicturesWithTheirLicence) {
    const auto listed = ListedIcons();
    // Keeps the equality below from passing on two empty sets.
    EXPECT_GT(listed.size(), 100u);
    EXPECT_EQ(ShippedIcons(), listed);
    EXPECT_TRUE(std::filesystem::exists(std::string(SIZZLORA_SOURCE_ASSETS_DIR) + "/svg/LICENSE"));
    EXPECT_TRUE(std::filesystem::exists(std::string(SIZZLORA_SOURCE_ASSETS_DIR) + "/fonts/OFL.txt"));
}

TEST_F(PicturesTest, EveryPictureTheGameNamesRasterizes) {
    std::set<std::string> needed;
    for (auto word : game::ItemArt::Words()) needed.insert(std::string(game::ItemArt::WordIcon(word)));
    // Seven skins by eight clips make 56 poses; the set keeps each face name once.
    for (const char* skin : {"waiter", "chef", "helper", "customer0", "customer1", "customer2", "customer3"})
        for (const char* clip : {"idel_02", "walk_011", "sad_03", "angry_04", "happy_jump_05", "attention_06",
                                 "cutting with knif", "fry_fry_fry"})
            needed.insert(
                std::string(game::FigureArt::Pose(clip, true, 0.5, game::FigureArt::Look(skin)).face));
    const auto listed = ListedIcons();
    engine::PictureCache& pictures = backend->renderer().pictures();
    for (const auto& name : needed) {
        EXPECT_TRUE(listed.count(name)) << name << " is not in icons.txt";
        const auto* p = pictures.Icon(name, 96, 96);
        ASSERT_TRUE(p) << name;
        // The longer side must fill the box, so 96 x 48 would pass as well as 96 x 96.
        EXPECT_EQ(std::max(p->w, p->h), 96) << name;
    }
    for (const auto& name : listed) EXPECT_TRUE(pictures.Icon(name, 40, 40)) << name;
}

TEST_F(PicturesTest, EveryShapeDrawsAtAnySize) {
    engine::PictureCache& pictures = backend->renderer().pictures();
    for (auto name : game::ShapeArt::Names()) {
        for (engine::Vec2 size : {engine::Vec2{20, 20}, engine::Vec2{300, 80}, engine::Vec2{1920, 1080}}) {
            // The raster is three quarters of the layout size: 20 x 20 gives 15 x 15, 300 x 80
            // gives 225 x 60.
            const int pw = static_cast<int>(size.x * 0.75f), ph = static_cast<int>(size.y * 0.75f);
            const auto* p = pictures.Shape(name, size, pw, ph);
            ASSERT_TRUE(p) << name;
            EXPECT_NEAR(p->w, pw, 1) << name;
            EXPECT_NEAR(p->h, ph, 1) << name;
        }
    }
    EXPECT_FALSE(pictures.Shape("no-such-shape", {10, 10}, 10, 10));
    EXPECT_FALSE(game::ShapeArt::Svg("no-such-shape", {10, 10}));
    // An upgraded piece is the same drawing with its level marked on it.
    EXPECT_TRUE(game::ShapeArt::Has("stoveL3"));
    EXPECT_NE(game::ShapeArt::Svg("stoveL3", {200, 100}), game::ShapeArt::Svg("stove", {200, 100}));
    // Level 1 is the bare drawing, so its suffix changes nothing.
    EXPECT_EQ(game::ShapeArt::Svg("stoveL1", {200, 100}), game::ShapeArt::Svg("stove", {200, 100}));
    // In turn: no level number, no base name, an unknown base, and a level that is not a number.
    for (const char* bad : {"stoveL", "L2", "no-such-shapeL2", "stoveLx"})
        EXPECT_FALSE(game::ShapeArt::Has(bad)) << bad;
    EXPECT_TRUE(game::ArtCatalogue::IsPictureName("shape:shelfL2"));
    EXPECT_FALSE(game::ArtCatalogue::IsPictureName("shape:no-such-shape"));
}

TEST_F(PicturesTest, PicturesAreMadeAtTheSizeTheyAreShownAndKept) {
    engine::PictureCache& pictures = backend->renderer().pictures();
    const long long before = pictures.stats().rasters;
    const auto* small = pictures.Icon("egg", 48, 48);
    const auto* again = pictures.Icon("egg", 48, 48);
    // The same pointer means the cached picture was handed back.
    EXPECT_EQ(small, again);
    const auto* big = pictures.Icon("egg", 512, 512);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->w, 512);  // sharp at any window size: made anew, not stretched
    // Three requests but two sizes, 48 and 512, hence two rasters.
    EXPECT_EQ(pictures.stats().rasters, before + 2);
    // A name never reaches outside the pictures folder.
    EXPECT_FALSE(pictures.Icon("../fonts/OFL", 20, 20));
    EXPECT_FALSE(pictures.Icon("/etc/passwd", 20, 20));
}

TEST_F(PicturesTest, WhileAPictureGrowsEveryFrameTheNearestSizeStandsInUntilItSettles) {
    engine::PictureCache& pictures = backend->renderer().pictures();
    pictures.SetRasterBudget(0);  // no time for new sizes in this frame once one raster is done
    pictures.BeginFrame();
    const auto* first = pictures.Shape("panel", {600, 400}, 600, 400);
    ASSERT_TRUE(first);
    // 413 keeps the panel's proportions: 400 * 620 / 600 is 413.3, cut to whole pixels.
    const auto* growing = pictures.Shape("panel", {600, 400}, 620, 413);
    EXPECT_EQ(growing, first);  // stands in, scaled
    pictures.EndFrame();
    pictures.SetRasterBudget(engine::PictureCache::kRasterBudgetSeconds);
    pictures.BeginFrame();
    const auto* settled = pictures.Shape("panel", {600, 400}, 620, 413);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->w, 620);  // the next frame has time: made at its size
    pictures.EndFrame();
    // A size nobody draws any more goes once a newer one is in use.
    const std::size_t before = pictures.stats().textures;
    // Runs kStaleFrames + 2 frames that ask for 620 x 413 alone, so 600 x 400 goes unused past the
    // limit.
    for (int i = 0; i <= engine::PictureCache::kStaleFrames + 1; ++i) {
        pictures.BeginFrame();
        pictures.Shape("panel", {600, 400}, 620, 413);
        pictures.EndFrame();
    }
    EXPECT_EQ(pictures.stats().textures, before - 1);
}

TEST_F(PicturesTest, APopUpThatGrowsIsRasterizedAFewTimesNotEveryFrame) {
    engine::PictureCache& pictures = backend->renderer().pictures();
    const long long before = pictures.stats().rasters;
    const std::size_t texturesBefore = pictures.stats().textures;
    // Twenty frames of a panel scaling from a tenth of its size to the whole, then standing.
    for (int frame = 0; frame <= 30; ++frame) {
        // Frame 0 gives 0.1 (80 x 60), frame 10 gives 0.55 (440 x 330), and from frame 20 on it
        // stays at 1.
        const float k = std::min(1.0f, 0.1f + 0.9f * static_cast<float>(frame) / 20);
        pictures.BeginFrame();
        const auto* p =
            pictures.Shape("panel", {800, 600}, static_cast<int>(800 * k), static_cast<int>(600 * k));
        ASSERT_TRUE(p);
        pictures.EndFrame();
    }
    const long long made = pictures.stats().rasters - before;
    // Frames 0 to 20 ask for 21 different sizes. Doubling from 80 wide gives 160, 320, 640 and
    // then 800, which is five rasters.
    EXPECT_LE(made, 6);  // a few steps of growth, each at most doubling, then the settled size
    pictures.BeginFrame();
    const auto* settled = pictures.Shape("panel", {800, 600}, 800, 600);
    pictures.EndFrame();
    EXPECT_EQ(settled->w, 800);
    EXPECT_EQ(pictures.stats().textures, texturesBefore + 1);  // the sizes of the growth are gone
}

}  // namespace
