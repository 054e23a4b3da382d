#pragma once
// The game started in the window backend and drawn at chosen moments: each frame must be a real
// picture with every picture found and every text inside its box. With SIZZLORA_SCREENSHOT_DIR set
// the frames are also kept there (docs/screenshots is made this way).
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "SdlFixture.h"
#include "app/Bootstrap.h"
#include "backend/sdl/TextureLedger.h"
#include "engine/Catalogue.h"
#include "engine/Input.h"
#include "engine/SceneDump.h"
#include "engine/ui/Image.h"
#include "map/LevelStart.h"
#include "support/GameDataKit.h"

class GameShotsTest : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        dir = TempPath("save");
        std::filesystem::remove_all(dir);
        app::BootOptions boot;
        boot.dataDir = dir;
        boot.seed = 11;
        boot.loadingScene = startAtLoadingScene;
        std::string error;
        ASSERT_TRUE(app::Bootstrap::Start(boot, *backend, error)) << error;
        // SIZZLORA_TEST_LANGUAGE=de runs every shot in German, the box checks included.
        if (const char* language = std::getenv("SIZZLORA_TEST_LANGUAGE"); language && *language)
            engine::Catalogue::SetLanguage(language);
    }
    void TearDown() override {
        engine::Catalogue::SetLanguage("en");
        app::Bootstrap::Shutdown();
        SdlFixture::TearDown();
    }

    engine::Node* At(const std::string& path) {
        engine::Node* n = engine::FindNodeByPath(path);
        EXPECT_TRUE(n) << path;
        return n;
    }
    // Runs the game undrawn until `done` or `limit` seconds of it have passed.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        backend->SetPresenting(false);
        bool ok = false;
        for (float t = 0; t < limit && !(ok = done()); t += 1.0f / 30) engine::Engine::Get().Step(1.0f / 30);
        backend->SetPresenting(true);
        return ok;
    }
    // Runs the game undrawn for `seconds`, as while a pop-up or a move settles.
    void Settle(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // A level started as the map starts it, loaded, with its instruction panel settled.
    void StartLevel(int restaurant, int level) {
        const game::LevelStart::Result start = game::LevelStart::Play(restaurant, level);
        ASSERT_TRUE(start.load) << start.message;
        ASSERT_TRUE(RunUntil([&] { return start.load->isDone; }, 10));
        Settle(0.8f);
    }
    // The next drawn frame written to `path`.
    // Level 1-1 with its tutorial done on an earlier play, loaded with its instructions up. The first
    // level's clock runs out before a customer's patience does; this one's 300 s let one grow angry.
    void StartLongLevelOne() {
        testutil::FinishTutorial(1, 1);
        testutil::ChangeSave([](game::GameData& data) { data.restorent[0].eprisode[0].eprisodeTime = 300; });
        ASSERT_NO_FATAL_FAILURE(StartLevel(1, 1));  // the panel's pop-up settles
    }
    // Play tapped and an egg put on the first burner.
    void PlayWithAnEggOn() {
        engine::Input::Tap(At("Restourent1/Canvas/instructionPanel/content/PlayBtn"));
        Settle(0.8f);
        engine::Input::Tap(At(kKitchen + "egg"));
        engine::Input::Tap(At(kKitchen + "stove/burner0"));
    }
    static inline const std::string kKitchen = "Restourent1/Canvas/floor/kitchen/";
    // Plays until the item on the first burner is burnt.
    bool RunUntilTheFirstBurnerBurns(float limit) {
        auto* burner = At("Restourent1/Canvas/floor/kitchenFront/stove/burner0/itemImage")
                           ->GetComponent<engine::Image>();
        return RunUntil(
            [&] {
                const std::string& s = burner->sprite.name;
                return s.size() > 6 && s.compare(s.size() - 6, 6, "Burned") == 0;
            },
            limit);
    }

    void Capture(const std::string& path) {
        backend->CaptureNextFrame(path);
        engine::Engine::Get().Step(1.0f / 60);
        ASSERT_TRUE(backend->lastCaptureOk()) << backend->lastCaptureError();
    }
    // With SIZZLORA_SCREENSHOT_DIR set, a copy of the picture at `path` is kept there as `name`.png.
    static void Keep(const std::string& path, const std::string& name) {
        if (const char* keep = std::getenv("SIZZLORA_SCREENSHOT_DIR"); keep && *keep)
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void Shot(const std::string& name) {
        SCOPED_TRACE(name);
        const std::string path = TempPath(name + ".png");
        // A few drawn frames first, so every picture new to the screen is made at its final size.
        for (int i = 0; i < 3; ++i) engine::Engine::Get().Step(1.0f / 60);
        ASSERT_NO_FATAL_FAILURE(Capture(path));
        const auto& stats = backend->renderer().stats();
        EXPECT_EQ(stats.missingPictures, 0) << (stats.missingNames.empty() ? "" : stats.missingNames[0]);
        EXPECT_EQ(stats.overflowingTexts, 0) << (stats.overflowing.empty() ? "" : stats.overflowing[0]);
        EXPECT_LE(engine::TextureLedger::liveBytes(), engine::TextureLedger::kBudgetBytes);
        SDL_Surface* png = IMG_Load(path.c_str());
        ASSERT_TRUE(png);
        std::set<Uint32> colours;
        for (int y = 0; y < png->h; y += 9)
            for (int x = 0; x < png->w; x += 9) {
                const Uint8* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * 3;
                colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
        SDL_FreeSurface(png);
        EXPECT_GT(colours.size(), 100u);
        Keep(path, name);
    }
    // The share of the pixels of `area` (canvas units, origin at the centre, y up) that two pictures
    // show differently once each picture's own tint is taken out: every channel is divided by its mean
    // over the area first, so a room drawn again in another colouring counts as the same room.
    static double ChangedShare(const std::string& pathA, const std::string& pathB, engine::Vec2 centre = {},
                               engine::Vec2 size = {1920, 1080}) {
        SDL_Surface* a = IMG_Load(pathA.c_str());
        SDL_Surface* b = IMG_Load(pathB.c_str());
        EXPECT_TRUE(a && b);
        if (!a || !b || a->w != b->w || a->h != b->h || a->format->BytesPerPixel != 3 ||
            b->format->BytesPerPixel != 3) {
            ADD_FAILURE() << pathA << " and " << pathB << " are not two RGB pictures of one size";
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
            return 0;
        }
        const float sx = static_cast<float>(a->w) / 1920, sy = static_cast<float>(a->h) / 1080;
        const int x0 = std::max(0, static_cast<int>((centre.x - size.x / 2 + 960) * sx));
        const int x1 = std::min(a->w, static_cast<int>((centre.x + size.x / 2 + 960) * sx));
        const int y0 = std::max(0, static_cast<int>((540 - centre.y - size.y / 2) * sy));
        const int y1 = std::min(a->h, static_cast<int>((540 - centre.y + size.y / 2) * sy));
        auto pixel = [](SDL_Surface* s, int x, int y) {
            return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
        };
        double meanA[3] = {}, meanB[3] = {};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) {
                    meanA[c] += pixel(a, x, y)[c];
                    meanB[c] += pixel(b, x, y)[c];
                }
        const double count = std::max(1, (x1 - x0) * (y1 - y0));
        for (int c = 0; c < 3; ++c) {
            meanA[c] = std::max(1.0, meanA[c] / count);
            meanB[c] = std::max(1.0, meanB[c] / count);
        }
        long changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                double most = 0;
                for (int c = 0; c < 3; ++c)
                    most =
                        std::max(most, std::abs(pixel(a, x, y)[c] / meanA[c] - pixel(b, x, y)[c] / meanB[c]));
                if (most > kChangedPixel) ++changed;
            }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        return changed / count;
    }
    static constexpr double kChangedPixel = 0.2;  // of a channel's mean

    bool startAtLoadingScene = false;  // set before SetUp: the app's own start
    std::string dir;
};
