// The processor time the window game takes on a screen where little or nothing moves, as a share of
// one core: the game's own frame loop and pacing for a few seconds of wall time, after a second on the
// screen to draw it first, on the software
// renderer at 1920 x 1080. Counters: cpu_percent, frames_per_s (the game's frames) and drawn_fps
// (those that were drawn and shown).
// every_frame:1 draws every frame at 60 a second, as the game did before it left still frames undrawn.
// Also rss_mb and peak_rss_mb of the process (each case starts the game anew in the same process) and
// picture_mb, the live bytes of the picture cache.
// Runs without a display: SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy unless set otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "BenchGame.h"
#include "engine/Time.h"
#include "map/MapSelectionScript.h"

namespace {

constexpr double kSeconds = 5;
constexpr double kWarmUp = 1;  // not measured

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum Screen { kStandingMap, kLevelPopup, kInstructionPanel, kMidLevel, kPausedLevel };
const char* const kNames[] = {"standing map", "level popup", "instruction panel", "mid-level",
                              "paused level"};

bool Reach(bench::Game& game, Screen screen) {
    const std::string map = std::string(game::MapSelectionScript::kSceneName) + "/Canvas/";
    switch (screen) {
        case kStandingMap:
        case kLevelPopup: {
            engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);
            game.Run(1);
            if (screen == kStandingMap) return true;
            engine::Node* level = engine::FindNodeByPath(map + "map/content/restaurant0/levels/1");
            return level && engine::Input::Tap(level) == level;
        }
        case kInstructionPanel:
            return game.ReachBusyLevel();
        case kMidLevel:
            return game.StartBusyLevel();
        case kPausedLevel: {
            if (!game.StartBusyLevel()) return false;
            engine::Node* pause = engine::FindNodeByPath("Restourent1/Canvas/HUD/pauseBtn");
            return pause && engine::Input::Tap(pause) == pause;
        }
    }
    return false;
}

void BM_IdleCpu(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    const bool everyFrame = state.range(1) != 0;
    bench::Game game(true, "idle_bench");
    if (!game.ok()) return state.SkipWithError("the game did not start");
    if (!Reach(game, screen)) return state.SkipWithError("the screen was not reached");
    engine::SdlBackend& w = game.window();
    engine::Engine& engine = engine::Engine::Get();
    game.Run(1);  // panels popped up
    // The window game's loop: the frame, then the backend's pacing.
    auto play = [&](double seconds) {
        const double start = w.RealSeconds();
        for (double last = start; last - start < seconds;) {
            const double now = w.RealSeconds();
            if (everyFrame) w.renderer().Redraw();
            engine.Step(static_cast<float>(std::clamp(now - last, 0.0, w.maxStep())));
            last = now;
            w.Pace(now, engine.IdleSeconds());
        }
    };
    play(kWarmUp);  // the screen's pictures and texts made, as once on arriving at it
    for (auto _ : state) {
        const long long drawnBefore = w.framesPresented();
        const long long framesBefore = engine::Time::frameCount;
        const double cpuBefore = CpuSeconds();
        const double start = w.RealSeconds();
        play(kSeconds);
        const double wall = w.RealSeconds() - start;
        state.counters["cpu_percent"] = 100 * (CpuSeconds() - cpuBefore) / wall;
        state.counters["drawn_fps"] = static_cast<double>(w.framesPresented() - drawnBefore) / wall;
        state.counters["frames_per_s"] = static_cast<double>(engine::Time::frameCount - framesBefore) / wall;
        state.counters["rss_mb"] = bench::ProcessMb("VmRSS:");
        state.counters["peak_rss_mb"] = bench::ProcessMb("VmHWM:");
        state.counters["picture_mb"] = static_cast<double>(w.renderer().pictures().stats().bytes) / (1 << 20);
    }
    state.SetLabel(std::string(kNames[screen]) + ", " + w.rendererName());
}
BENCHMARK(BM_IdleCpu)
    ->ArgNames({"screen", "every_frame"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
