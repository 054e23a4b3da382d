// The world map: one frame with its 300 level buttons (the game's update and the drawing, headless and
// on the software renderer at 1920 x 1080), the map scene's build, and the time from the tap that
// leaves a level's end panel to the map's first frame on screen.
// Runs without a display: SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy unless set otherwise.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "BenchWindow.h"
#include "Floor.h"
#include "app/Bootstrap.h"
#include "app/GameSession.h"
#include "art/ArtCatalogue.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "data/GameDataManager.h"
#include "engine/DrawOrder.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "map/LevelStart.h"
#include "map/MapSelectionScript.h"
#include "platform/Log.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const char* const kMap = game::MapSelectionScript::kSceneName;

std::unique_ptr<engine::SdlBackend> Window() { return bench::Window(true, "map_bench"); }

// The game started on a backend in a scratch data folder, on the map with every restaurant open and a
// third of the levels played, so that stars, numbers and markers are drawn as a player sees them.
class Game {
public:
    explicit Game(engine::Backend& backend) {
        platform::Log::SetEchoToStderr(false);
        dir_ = std::filesystem::temp_directory_path() / ("sizzlora-map-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        app::BootOptions boot;
        boot.dataDir = dir_.string();
        std::string error;
        ok_ = app::Bootstrap::Start(boot, backend, error);
        if (!ok_) {
            std::fprintf(stderr, "map_bench: %s\n", error.c_str());
            return;
        }
        game::GameDataManager::Instance()->Change([](game::GameData& d) {
            for (auto& r : d.restorent) {
                r.isUnlocked = true;
                r.unlockLevels = 20;
                for (int i = 0; i < 20 && i < static_cast<int>(r.eprisode.size()); ++i)
                    r.eprisode[static_cast<std::size_t>(i)].eprisodeStars = 1 + i % 3;
            }
        });
        engine::SceneManager::LoadScene(kMap);
        engine::Engine::Get().StepFor(0.5f, kFrame);
    }
    ~Game() {
        if (ok_) app::Bootstrap::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

// The map's update alone: the engine's frame on the headless backend, which draws nothing.
void BM_MapFrameHeadless(benchmark::State& state) {
    engine::HeadlessBackend backend;
    Game game(backend);
    if (!game.ok()) return state.SkipWithError("the game did not start");
    for (auto _ : state) engine::Engine::Get().Step(kFrame);
}
BENCHMARK(BM_MapFrameHeadless)->UseRealTime()->Unit(benchmark::kMillisecond);

// Frames of the game's update and drawing, each followed (untimed) by the floor's two frames.
void Frames(benchmark::State& state, engine::SdlBackend& window) {
    bench::FloorRun floor(window.renderer().sdl());
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Get().Step(kFrame);  // the step presents the frame
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        floor.After(window.renderer().drawList());
        state.ResumeTiming();
    }
    const auto& stats = window.renderer().stats();
    state.counters["images"] = stats.images;
    state.counters["texts"] = stats.texts;
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(window.rendererName());
    floor.Report(state,
                 total / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}

// The map's update and its drawing in the window, standing and scrolled by a held arrow key.
void BM_MapFrame(benchmark::State& state) {
    auto window = Window();
    if (!window) return state.SkipWithError("no window");
    Game game(*window);
    if (!game.ok()) return state.SkipWithError("the game did not start");
    window->Present(engine::DrawOrder::Scenes());  // the pictures are made once, as in the first frame
    if (state.range(0)) engine::Input::KeyDown(engine::Key::Right);
    Frames(state, *window);
    engine::Input::ReleaseKeys();
}
BENCHMARK(BM_MapFrame)->ArgName("scrolling")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A panel up over the map, settled: the level's popup, the shop, the profile.
void BM_PanelFrame(benchmark::State& state) {
    auto window = Window();
    if (!window) return state.SkipWithError("no window");
    Game game(*window);
    if (!game.ok()) return state.SkipWithError("the game did not start");
    const std::string canvas = std::string(kMap) + "/Canvas/";
    const char* const opens[] = {"buttons/playBtn", "buttons/shopBtn", "profileBtn"};
    engine::Node* open = engine::FindNodeByPath(canvas + opens[state.range(0)]);
    if (!open || engine::Input::Tap(open) != open) return state.SkipWithError("the panel did not open");
    engine::Engine::Get().StepFor(1.0f, kFrame);  // popped up
    Frames(state, *window);
    const char* const names[] = {"level popup", "shop", "profile"};
    state.SetLabel(std::string(names[state.range(0)]) + ", " + window->rendererName());
}
BENCHMARK(BM_PanelFrame)->ArgName("panel")->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);

// Building the map scene: the header, five streets with 300 buttons, the popup, the shops and panels.
void BM_MapSceneLoad(benchmark::State& state) {
    engine::HeadlessBackend backend;
    Game game(backend);
    if (!game.ok()) return state.SkipWithError("the game did not start");
    for (auto _ : state) engine::SceneManager::LoadScene(kMap);
}
BENCHMARK(BM_MapSceneLoad)->UseRealTime()->Unit(benchmark::kMillisecond);

// Pictures and sounds made ready in the window while scenes load, as the window game has them.
class WindowPreparers {
public:
    explicit WindowPreparers(engine::SdlBackend& window) {
        game::ArtCatalogue::SetPreparers(
            [&window](std::string_view name) { window.renderer().Prepare(name); },
            [&window](const engine::AudioClip& clip) { window.sdlAudio().Prepare(clip); });
    }
    ~WindowPreparers() { game::ArtCatalogue::SetPreparers(nullptr, nullptr); }
};

// From the tap on the fail panel's MENU to the map's first frame on screen, with the level's loading
// panel and the map's build in between, frames paced as the window game paces them.
void BM_LevelEndToMapOnScreen(benchmark::State& state) {
    auto window = Window();
    if (!window) return state.SkipWithError("no window");
    WindowPreparers preparers(*window);
    Game game(*window);
    if (!game.ok()) return state.SkipWithError("the game did not start");
    app::GameSession session;
    for (auto _ : state) {
        state.PauseTiming();
        window->SetPresenting(false);
        auto load = game::LevelStart::Play(1, 2).load;
        if (!load) return state.SkipWithError("the level did not start");
        for (int i = 0; i < 600 && !load->isDone; ++i) engine::Engine::Get().Step(kFrame);
        engine::Engine::Get().StepFor(0.7f, kFrame);
        engine::Input::Tap(engine::FindNodeByPath("Restourent1/Canvas/instructionPanel/content/PlayBtn"));
        engine::Engine::Get().StepFor(92, kFrame);  // the time runs out
        // The offer's countdown runs on the wall clock and may be over already: then a tap at its
        // button's place would land on the fail panel's MENU.
        engine::Node* skip = engine::FindNodeByPath("Restourent1/Canvas/RewardedVideoPanel/content/skipBtn");
        if (skip && skip->activeInHierarchy()) engine::Input::Tap(skip);
        // The panels of the level's end open on real time, which in a window is the wall clock.
        engine::Node* menu = nullptr;
        for (int i = 0; i < 500 && !(menu && menu->activeInHierarchy()); ++i) {
            engine::Engine::Get().Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            menu = engine::FindNodeByPath("Restourent1/Canvas/failPanel/content/menuBtn");
        }
        if (!menu || !menu->activeInHierarchy()) return state.SkipWithError("no fail panel");
        // The ended level is on screen, as it was all along in the game: its pictures are drawn already.
        window->SetPresenting(true);
        engine::Engine::Get().StepFor(0.7f, kFrame);  // its buttons answer once it has popped up
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        engine::Engine::Get().Step(kFrame);
        menu = engine::FindNodeByPath("Restourent1/Canvas/failPanel/content/menuBtn");
        if (!menu || !menu->activeInHierarchy()) return state.SkipWithError("the fail panel went away");
        const long long shownBefore = window->framesPresented();
        state.ResumeTiming();
        engine::Input::Tap(menu);
        // The frame that switches the map in draws it: the map shows the save from that frame on.
        int frames = 0;
        while (frames < 600 && engine::SceneManager::GetActiveScene()->name() != std::string(kMap)) {
            session.Frame(kFrame);
            ++frames;
        }
        state.PauseTiming();
        state.counters["frames"] = static_cast<double>(window->framesPresented() - shownBefore);
        game::GameDataManager::Instance()->Change(
            [](game::GameData& d) { d.playerData.stats.currentSupplies = 100; });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelEndToMapOnScreen)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
