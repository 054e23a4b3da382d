// Drawing in the window: one frame of a busy restaurant at 1920 x 1080 (software renderer and, where
// the machine has one, the accelerated renderer), the first frame of a level when nothing is cached
// yet, the picture gallery, and the start-up from nothing to the first frame on screen.
// Runs without a display: SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy unless set otherwise.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "BenchWindow.h"
#include "Floor.h"
#include "app/Bootstrap.h"
#include "app/GameLaunch.h"
#include "app/GameSession.h"
#include "app/Showcase.h"
#include "backend/sdl/SdlBackend.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/DrawOrder.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/Skeleton.h"
#include "map/LevelStart.h"
#include "platform/Log.h"
#include "service/CustmersScript.h"

namespace {

using bench::kFrame;

std::unique_ptr<engine::SdlBackend> Window(bool software) { return bench::Window(software, "render_bench"); }

using bench::Game;

void Counters(benchmark::State& state, engine::SdlBackend& w) {
    const auto& stats = w.renderer().stats();
    state.counters["images"] = stats.images;
    state.counters["texts"] = stats.texts;
    state.counters["figures"] = stats.figures;
    state.counters["missing"] = stats.missingPictures;
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(w.rendererName());
}

// One frame drawn and shown; between frames the game moves on a frame (not timed), so the figures,
// bars and texts change as they do in play.
void BM_BusyRestaurantFrame(benchmark::State& state) {
    Game game(state.range(0) == 0, "render_bench");
    if (!game.ok()) return state.SkipWithError("the game did not start");
    if (!game.StartBusyLevel(static_cast<int>(state.range(2))))
        return state.SkipWithError("the busy level was not reached");
    engine::SdlBackend& w = game.window();
    w.renderer().DrawByRegions(state.range(1) != 0);
    w.Present(engine::DrawOrder::Scenes());  // the pictures are made once, as in the first frame of play
    double worst = 0, total = 0;             // a picture first seen mid-level is made in its frame
    bench::FloorRun floor(w.renderer().sdl());
    for (auto _ : state) {
        state.PauseTiming();
        game.Run(kFrame);
        const auto scenes = engine::DrawOrder::Scenes();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        w.Present(scenes);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        worst = std::max(worst, ms);
        total += ms;
        // The floor draws over the window: the next frame, drawn where it changed, costs the same.
        if (state.range(0) == 0) floor.After(w.renderer().drawList());
        state.ResumeTiming();
    }
    Counters(state, w);
    state.counters["worst_ms"] = worst;
    floor.Report(state,
                 total / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}
// regions:0 draws each changed frame whole, as before frames were drawn only where they changed.
BENCHMARK(BM_BusyRestaurantFrame)
    ->ArgNames({"accelerated", "regions", "restaurant"})
    ->ArgsProduct({{0}, {1, 0}, {1, 2, 3, 4, 5}})
    ->Args({1, 1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The busy frame drawn where it changed with extra customers walking across the room, each moving
// and stepping every frame: what one more walking figure adds to a frame.
void BM_WalkingFigures(benchmark::State& state) {
    Game game(true, "render_bench");
    if (!game.ok()) return state.SkipWithError("the game did not start");
    if (!game.StartBusyLevel()) return state.SkipWithError("the busy level was not reached");
    engine::Node* floor = engine::FindNodeByPath("Restourent1/Canvas/floor");
    if (!floor) return state.SkipWithError("the room was not found");
    const int extra = static_cast<int>(state.range(0));
    std::vector<engine::Node*> walkers;
    for (int i = 0; i < extra; ++i) {
        engine::Node* n = floor->CreateChild("walker" + std::to_string(i));
        n->size = {150, 280};
        auto* skeleton = n->AddComponent<engine::Skeleton>();
        skeleton->SetSkin("customer" + std::to_string(1 + i % 4));
        skeleton->PlayClip("walk", true, 1);
        walkers.push_back(n);
    }
    engine::SdlBackend& w = game.window();
    w.renderer().DrawByRegions(state.range(1) != 0);
    double total = 0;
    int frame = 0;
    auto place = [&] {
        for (int i = 0; i < extra; ++i)
            walkers[static_cast<std::size_t>(i)]->localPosition =
                engine::Vec3(static_cast<float>(-800 + (i % 8) * 200 + (frame * 3) % 200),
                             static_cast<float>(-350 + (i / 8) * 90), 0);
    };
    place();
    w.Present(engine::DrawOrder::Scenes());
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        place();
        game.Run(kFrame);
        const auto scenes = engine::DrawOrder::Scenes();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        w.Present(scenes);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    Counters(state, w);
    state.counters["frame_ms"] =
        total / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
// regions:0 draws each frame whole.
BENCHMARK(BM_WalkingFigures)
    ->ArgNames({"extra", "regions"})
    ->ArgsProduct({{0, 16, 64}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The first frame of a level, when every picture and text is made for the first time.
void BM_FirstRestaurantFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(true, "render_bench");
        if (!game->ok() || !game->StartBusyLevel())
            return state.SkipWithError("the busy level was not reached");
        const auto scenes = engine::DrawOrder::Scenes();
        state.ResumeTiming();
        game->window().Present(scenes);
        state.PauseTiming();
        Counters(state, game->window());
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRestaurantFrame)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The gallery: every kind of picture, nine figures, texts that shrink and wrap.
void BM_ShowcaseFrame(benchmark::State& state) {
    platform::Log::SetEchoToStderr(false);
    auto w = Window(true);
    if (!w) return state.SkipWithError("no window");
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetBackend(w.get());
    app::Showcase::Register();
    engine::SceneManager::LoadScene(app::Showcase::kSceneName);
    w->Present(engine::DrawOrder::Scenes());
    for (auto _ : state) {
        state.PauseTiming();
        w->SetPresenting(false);
        engine::Engine::Get().Step(kFrame);
        w->SetPresenting(true);
        const auto scenes = engine::DrawOrder::Scenes();
        state.ResumeTiming();
        w->Present(scenes);
    }
    Counters(state, *w);
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetBackend(nullptr);
}
BENCHMARK(BM_ShowcaseFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// From nothing to the restaurant on screen, as `sizzlora` starts: the window, the start-up of the
// game's services, the level's scene loaded over its frames, and its first frame drawn.
void BM_StartupToFirstFrame(benchmark::State& state) {
    platform::Log::SetEchoToStderr(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("sizzlora-start-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);  // a first start: the save is made from the shipped data
        state.ResumeTiming();
        auto w = Window(true);
        if (!w) return state.SkipWithError("no window");
        app::BootOptions boot;
        boot.dataDir = dir.string();
        std::string error;
        if (!app::Bootstrap::Start(boot, *w, error) || !app::GameLaunch::Start({"play"}, error))
            return state.SkipWithError(error.c_str());
        app::GameSession session;
        int frames = 0;
        do {
            session.Frame(kFrame);
        } while (++frames < 600 && engine::SceneManager::GetActiveScene()->name() != "Restourent1");
        session.Frame(kFrame);  // its first frame drawn
        state.PauseTiming();
        state.counters["frames"] = frames + 1;
        app::Bootstrap::Shutdown();
        w.reset();
        state.ResumeTiming();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
