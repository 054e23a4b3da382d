// sizzlora: the game in a window.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Recording.h"
#include "app/Showcase.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxFrame = 0.1;        // as the engine clamps a window frame
constexpr double kFramePeriod = 1.0 / 60;  // frame pacing where the renderer does not wait for the screen

// Milliseconds since 1 January of year 1, local time, as the game stamps its times.
std::int64_t WallNowMs() {
    using namespace std::chrono;
    const auto unixMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t t = static_cast<std::time_t>(unixMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    constexpr std::int64_t kDaysFrom0001To1970 = 719162;
    return unixMs + static_cast<std::int64_t>(local.tm_gmtoff) * 1000 + kDaysFrom0001To1970 * 86400000LL;
}

std::string AssetsDir() {
    // Beside the program when installed, else the source tree it was built from.
    if (char* base = SDL_GetBasePath()) {
        std::string dir = std::string(base) + "assets";
        SDL_free(base);
        if (std::filesystem::exists(dir + "/svg")) return dir;
    }
    return SIZZLORA_SOURCE_ASSETS_DIR;
}

app::RecordedInput ToRecorded(const engine::SdlInput& in) {
    using K = engine::SdlInput::Kind;
    using R = app::RecordedInput::Kind;
    app::RecordedInput out;
    out.point = in.point;
    switch (in.kind) {
        case K::PointerDown: out.kind = R::Down; break;
        case K::PointerMove: out.kind = R::Move; break;
        case K::PointerUp: out.kind = R::Up; break;
        case K::Pause: out.kind = R::Pause; break;
        case K::Resume: out.kind = R::Resume; break;
        case K::Quit: out.kind = R::Quit; break;
    }
    return out;
}

// What the game opens first and how a replay finds the same start.
std::vector<std::string> Launch(const app::CommandLine& cl) {
    if (cl.showcase) return {"scene", app::Showcase::kSceneName};
    return {"scene", app::Showcase::kSceneName};
}

void OpenFirstScene(const std::vector<std::string>& launch) {
    app::Showcase::Register();
    if (launch.size() == 2 && launch[0] == "scene") engine::SceneManager::LoadScene(launch[1]);
}

int Run(const app::CommandLine& cl, Clock::time_point launched) {
    const std::string dataDir = cl.dataDir.empty() ? app::CommandLine::DefaultDataDir() : cl.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) platform::Log::Warning("sizzlora: cannot make the data folder " + dataDir + ": " + ec.message());

    const std::uint64_t seed = cl.seed ? *cl.seed : static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    engine::SdlOptions options;
    options.assetsDir = AssetsDir();
    options.fullscreen = cl.fullscreen;
    options.width = cl.width;
    options.height = cl.height;
    options.software = cl.software;
    std::string error;
    auto backend = engine::SdlBackend::Create(options, error);
    if (!backend) {
        std::cerr << "sizzlora: " << error << "\n";
        return 1;
    }
    platform::Log::Info("sizzlora: renderer " + backend->rendererName() + ", sound " +
                        (backend->sdlAudio().open() ? "on" : "off"));

    // The recording starts before anything of the game runs, with the data folder as it is now.
    app::RecordingWriter writer;
    const std::int64_t start = WallNowMs();
    const std::vector<std::string> launch = Launch(cl);
    if (!cl.record.empty()) {
        app::Recording header;
        header.seed = seed;
        header.startTime = start;
        header.launch = launch;
        header.files = app::Recording::Snapshot(dataDir);
        if (!writer.Open(cl.record, header, error)) {
            std::cerr << "sizzlora: " << error << "\n";
            return 1;
        }
        backend->SetInputObserver([&writer](const engine::SdlInput& in) { writer.Add(ToRecorded(in)); });
    }

    engine::Engine& engine = engine::Engine::Get();
    engine.SetBackend(backend.get());
    OpenFirstScene(launch);

    double last = -1;
    bool reportedFirstFrame = false;
    int exitCode = 0;
    while (!engine.quitRequested()) {
        const double now = backend->RealSeconds();
        const double dt = last < 0 ? 0.0 : std::clamp(now - last, 0.0, kMaxFrame);
        last = now;
        writer.BeginFrame(static_cast<float>(dt), WallNowMs() - start);
        engine.Step(static_cast<float>(dt));
        if (!reportedFirstFrame) {
            reportedFirstFrame = true;
            const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
            platform::Log::Info("sizzlora: first frame " + std::to_string(static_cast<int>(ms)) + " ms after launch");
        }
        if (!cl.screenshot.empty()) {
            if (backend->captureDone()) {
                if (!backend->lastCaptureOk()) {
                    std::cerr << "sizzlora: screenshot failed: " << backend->lastCaptureError() << "\n";
                    exitCode = 1;
                }
                backend->RequestQuit();
            } else if (engine::Time::realtimeSinceStartup >= cl.after) {
                backend->CaptureNextFrame(cl.screenshot);
            }
        }
        if (backend->quitRequested()) engine.Quit();
        if (backend->softwareRenderer()) {
            const double spent = backend->RealSeconds() - now;
            if (spent < kFramePeriod) SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000));
        }
    }
    writer.Close();
    engine.Reset();
    engine.SetBackend(nullptr);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = Clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLine cl;
    std::string error;
    if (!app::CommandLine::Parse(args, cl, error)) {
        std::cerr << "sizzlora: " << error << "\n\n" << app::CommandLine::Usage();
        return 2;
    }
    if (cl.help) {
        std::cout << app::CommandLine::Usage();
        return 0;
    }
    if (cl.version) {
        std::cout << "sizzlora " << SIZZLORA_VERSION << "\n";
        return 0;
    }
    return Run(cl, launched);
}
