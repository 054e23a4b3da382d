// Where the window game's memory is, through one player's tour in one process: the map fresh, each
// restaurant's level in play and its end panel, then the map's screens (level popup, shop, profile,
// wheel, settings) and the decor screen, and the map again. Every screen is drawn for a second on the
// software renderer at 1920 x 1080, as the player would see it.
// A table on standard output gives each stop: resident memory (rss), live texture bytes and what holds
// them (pictures, texts, the rest: layers and turned figure parts), the sound samples the mixer holds,
// the heap in use and free in the allocator (pages of it may have gone back already), and the SVG
// sources kept. The counters give the figures the memory goals are set in: fresh_map_mb,
// mid_level_max_mb, peak_rss_mb (the tour's peak), texture_peak_mb and end_map_mb.
// MEMORY_BENCH_SHOTS=DIR keeps a picture of each stop.
// BM_SynthesizeClip: the time a sound takes to make.
// Runs without a display: SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy unless set otherwise.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchGame.h"
#include "art/Sounds.h"
#include "backend/sdl/TextureLedger.h"
#include "level/EprisodeManager.h"
#include "map/MapSelectionScript.h"
#include "scenes/CustomizationStore.h"
#include "upgrades/ShopHandler.h"

namespace {

double Mb(double bytes) { return bytes / (1 << 20); }

struct Stop {
    std::string name;
    double rss = 0, textures = 0, pictures = 0, texts = 0, sounds = 0, heapUsed = 0, heapFree = 0, svg = 0;
};

class Tour {
public:
    explicit Tour(bench::Game& game) : game_(game) {}

    // Draws `seconds` of the game as the window shows it, then notes where the memory is.
    void Note(const std::string& name, float seconds = 1) {
        Drawn(seconds);
        engine::SdlBackend& w = game_.window();
        Stop s;
        s.name = name;
        s.rss = bench::ProcessMb("VmRSS:");
        s.textures = Mb(static_cast<double>(engine::TextureLedger::liveBytes()));
        s.pictures = Mb(static_cast<double>(w.renderer().pictures().stats().bytes));
        s.texts = Mb(static_cast<double>(w.renderer().texts().bytes()));
        s.sounds = Mb(static_cast<double>(w.sdlAudio().chunkBytes()));
        const struct mallinfo2 heap = mallinfo2();
        s.heapUsed = Mb(static_cast<double>(heap.uordblks + heap.hblkhd));
        s.heapFree = Mb(static_cast<double>(heap.fordblks));
        s.svg = Mb(static_cast<double>(w.renderer().pictures().stats().svgBytes));
        texturePeak_ = std::max(texturePeak_, s.textures);
        stops_.push_back(s);
        // MEMORY_BENCH_SHOTS=DIR keeps a picture of each stop there, to see that the tour got there.
        if (const char* dir = std::getenv("MEMORY_BENCH_SHOTS"); dir && *dir) {
            std::string file = name;
            std::replace_if(
                file.begin(), file.end(), [](char c) { return c == ' ' || c == ','; }, '-');
            w.CaptureNextFrame(std::string(dir) + "/" + std::to_string(stops_.size()) + "-" + file + ".png");
            w.renderer().Redraw();
            engine::Engine::Get().Step(bench::kFrame);
        }
    }
    void Drawn(float seconds) {
        for (float t = 0; t < seconds; t += bench::kFrame) engine::Engine::Get().Step(bench::kFrame);
    }
    bool Tap(const std::string& path, float settle = 0.8f) {
        engine::Node* n = engine::FindNodeByPath(path);
        if (!n || engine::Input::Tap(n) != n) {
            std::fprintf(stderr, "memory_bench: cannot tap %s\n", path.c_str());
            return false;
        }
        Drawn(settle);
        return true;
    }
    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Drawn(0.8f);
        CloseMapPopups();
    }
    // What the map opens by itself: a new restaurant's news, the next level's popup after a win.
    void CloseMapPopups() {
        for (const char* panel : {"NewRestorentDailoge", "levelinfo"})
            if (engine::Node* p = engine::FindNodeByPath(map_ + panel); p && p->activeInHierarchy())
                Tap(map_ + panel + "/content/closeBtn");
    }

    static void OpenEverything() {
        auto* store = game::GameDataManager::Instance();
        store->LoadJson();
        for (auto& r : store->data.restorent) {
            r.isUnlocked = true;
            r.unlockLevels = 30;
            for (std::size_t i = 0; i < 30 && i < r.eprisode.size(); ++i) {
                r.eprisode[i].eprisodeStars = 1 + static_cast<int>(i % 3);
                r.eprisode[i].isTutorialCompleted = true;
            }
        }
        store->data.playerData.stats.totalStars = 1000;
        store->data.playerData.stats.currentCoins = 123456;
        store->data.playerData.stats.currentJems = 999;
        store->data.playerData.stats.currentSupplies = 1000;
        store->SaveJson();
    }

    // Restaurant r's level 12 played for a few seconds, then won (even r) or lost, and back to the map.
    bool PlayLevel(int r) {
        const std::string canvas = "Restourent" + std::to_string(r) + "/Canvas/";
        auto load = game::LevelStart::Play(r, 12).load;
        if (!load) return false;
        for (int i = 0; i < 600 && !load->isDone; ++i) engine::Engine::Get().Step(bench::kFrame);
        Drawn(0.8f);
        if (engine::Node* skip = engine::FindNodeByPath(canvas + "StoreSkipBtn");
            skip && skip->activeInHierarchy())
            Tap(canvas + "StoreSkipBtn");
        if (!Tap(canvas + "instructionPanel/content/PlayBtn")) return false;
        game::GameManager::Instance()->isNoAngeryBoostActive = true;
        for (int frame = 0; bench::Game::Waiting() < 2 && frame < 60 * 30; ++frame)
            engine::Engine::Get().Step(bench::kFrame);
        Note("restaurant " + std::to_string(r) + ", mid-level", 3);
        midLevelMax_ = std::max(midLevelMax_, stops_.back().rss);
        game::EprisodeManager* ctrl = game::EprisodeManager::Instance();
        if (!ctrl) return false;
        const bool win = r % 2 == 0;
        ctrl->EarnCoins(win ? 100000 : 1);
        ctrl->OnLevelCheck(true, !win, "");
        engine::Node* end =
            engine::FindNodeByPath(canvas + (win ? "winPanel/content/buttons" : "failPanel/content"));
        for (int i = 0; end && i < 60 * 15 && !end->activeInHierarchy(); ++i)
            engine::Engine::Get().Step(bench::kFrame);
        Note("restaurant " + std::to_string(r) + (win ? ", won" : ", lost"));
        if (!Tap(canvas + (win ? "winPanel/content/buttons/nextBtn" : "failPanel/content/menuBtn"), 0))
            return false;
        for (int i = 0; i < 600 && !engine::FindNodeByPath(map_ + "map"); ++i)
            engine::Engine::Get().Step(bench::kFrame);
        Drawn(0.8f);
        CloseMapPopups();
        return true;
    }

    bool MapScreens() {
        if (auto* scroll = engine::FindNodeByPath(map_ + "map")->GetComponent<engine::ScrollRect>())
            scroll->SetNormalizedPosition({0, 0});
        Drawn(0.2f);
        if (!Tap(map_ + "map/content/restaurant0/levels/13")) return false;
        Note("level popup");
        Tap(map_ + "levelinfo/content/closeBtn");
        auto* map = engine::FindObjectOfType<game::MapSelectionScript>();
        if (!map) return false;
        for (std::size_t r = 0; r < map->shops.size(); ++r) {
            game::ShopHandler* shop = map->shops[r];
            map->ShowPanle(shop->node());
            shop->OnStoreOpen();
            Note("shop " + std::to_string(r + 1));
            shop->ShowTab(1);
            Note("shop " + std::to_string(r + 1) + ", appliances");
            map->HidePanel(shop->node());
            Drawn(0.8f);
        }
        if (!Tap(map_ + "profileBtn")) return false;
        Tap(map_ + "profile/content/achievementsTab");
        Note("profile");
        Tap(map_ + "profile/content/closeBtn");
        if (!Tap(map_ + "wheelBtn")) return false;
        Note("wheel");
        Tap(map_ + "dailySpin/content/closeBtn");
        if (!Tap(map_ + "buttons/settingsBtn")) return false;
        Note("settings");
        Tap(map_ + "settingsPanel/content/closeBtn");
        return true;
    }

    const std::vector<Stop>& stops() const { return stops_; }
    void Print() const {
        std::printf("%-28s %7s %8s %8s %6s %6s %9s %9s %5s\n", "stop", "rss", "textures", "pictures", "texts",
                    "sounds", "heap used", "heap free", "svg");
        for (const Stop& s : stops_)
            std::printf("%-28s %7.1f %8.1f %8.1f %6.1f %6.1f %9.1f %9.1f %5.1f\n", s.name.c_str(), s.rss,
                        s.textures, s.pictures, s.texts, s.sounds, s.heapUsed, s.heapFree, s.svg);
    }

    double midLevelMax() const { return midLevelMax_; }
    double texturePeak() const { return texturePeak_; }
    const std::string map_ = std::string(game::MapSelectionScript::kSceneName) + "/Canvas/";

private:
    bench::Game& game_;
    std::vector<Stop> stops_;
    double midLevelMax_ = 0, texturePeak_ = 0;
};

// The whole tour; nullptr when it went through, else what was not reached.
const char* Walk(Tour& tour) {
    tour.Load(game::MapSelectionScript::kSceneName);
    tour.Note("fresh map");
    Tour::OpenEverything();
    tour.Load(game::MapSelectionScript::kSceneName);
    const int restaurants = static_cast<int>(game::GameDataManager::Instance()->data.restorent.size());
    for (int r = 1; r <= restaurants; ++r)
        if (!tour.PlayLevel(r)) return "a level was not played";
    if (!tour.MapScreens()) return "a map screen was not reached";
    tour.Load(game::CustomizationStore::kSceneName);
    tour.Note("decor");
    tour.Load(game::MapSelectionScript::kSceneName);
    tour.Note("map again");
    return nullptr;
}

void BM_MemoryTour(benchmark::State& state) {
    for (auto _ : state) {
        bench::Game game(true, "memory_bench");
        if (!game.ok()) return state.SkipWithError("the game did not start");
        Tour tour(game);
        const char* error = Walk(tour);
        tour.Print();
        if (error) return state.SkipWithError(error);
        state.counters["fresh_map_mb"] = tour.stops().front().rss;
        state.counters["mid_level_max_mb"] = tour.midLevelMax();
        state.counters["peak_rss_mb"] = bench::ProcessMb("VmHWM:");
        state.counters["texture_peak_mb"] = tour.texturePeak();
        state.counters["end_map_mb"] = tour.stops().back().rss;
    }
}
BENCHMARK(BM_MemoryTour)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// What making a sound again costs once its scene has let go of it: a restaurant's music, its win
// jingle, the longest effect of a level, a tap.
void BM_SynthesizeClip(benchmark::State& state) {
    const char* const names[] = {"bg_restorent1", "win_restorent1", "machineWorking", "buttonClick"};
    const char* name = names[state.range(0)];
    for (auto _ : state) {
        engine::AudioClipPtr clip = game::Sounds::Get(name);  // nothing else holds it: made anew
        benchmark::DoNotOptimize(clip);
    }
    state.SetLabel(name);
}
BENCHMARK(BM_SynthesizeClip)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
