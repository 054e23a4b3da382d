// sizzlora: the game in a window.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/GameLaunch.h"
#include "app/GameSession.h"
#include "app/Recording.h"
#include "app/Showcase.h"
#include "art/ArtCatalogue.h"
#include "art/GameArtwork.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the game opens first, in the words a replay repeats.
std::vector<std::string> Launch(const app::CommandLine& cl) {
    if (cl.showcase) return {"scene", app::Showcase::kSceneName};
    return {"start"};
}

// How long the start took: to the first frame on screen, and to the first frame of a level.
void ReportStart(Clock::time_point launched, bool& firstFrame, bool& level) {
    // Called after each frame; once both times have been reported it costs only this test. The
    // flags belong to the caller and keep each message to one appearance.
    if (firstFrame && level) return;
    const int ms =
        static_cast<int>(std::chrono::duration<double, std::milli>(Clock::now() - launched).count());
    if (!firstFrame) {
        firstFrame = true;
        platform::Log::Info("sizzlora: first frame " + std::to_string(ms) + " ms after launch");
    }
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // rfind with position 0 is a test for a prefix, so "Restourent1" and any other numbered
    // restaurant scene match.
    if (!level && active && active->name().rfind("Restourent", 0) == 0) {
        level = true;
        platform::Log::Info("sizzlora: " + active->name() + " on screen " + std::to_string(ms) +
                            " ms after launch");
    }
}

// The window's place, size and fullscreen, kept in the prefs of the data folder between starts.
constexpr const char* kWindowX = "windowX";
constexpr const char* kWindowY = "windowY";
constexpr const char* kWindowWidth = "windowWidth";
constexpr const char* kWindowHeight = "windowHeight";
constexpr const char* kWindowFullscreen = "windowFullscreen";

// Read before the game's storage starts (the window opens first), from the prefs file itself.
void RestoreWindow(const std::string& configDir, engine::SdlOptions& options) {
    std::ifstream in(std::filesystem::path(configDir) / platform::PlayerPrefs::kFileName, std::ios::binary);
    // Without a prefs file the options keep the values they came with.
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // RememberWindow writes its values together, so the width alone tells whether a window was
    // ever saved.
    if (platform::PlayerPrefs::LoadText(text) && platform::PlayerPrefs::HasKey(kWindowWidth)) {
        using platform::PlayerPrefs;
        // The limits keep an odd stored value from giving an unusable window: a width of 100
        // becomes 320 and one of 20000 becomes 16384.
        options.width = std::clamp(PlayerPrefs::GetInt(kWindowWidth, options.width), 320, 16384);
        options.height = std::clamp(PlayerPrefs::GetInt(kWindowHeight, options.height), 180, 16384);
        options.fullscreen = PlayerPrefs::GetInt(kWindowFullscreen, 0) != 0;
        // The position is taken only as a pair; with one half missing, x and y both stay as the
        // options had them.
        if (PlayerPrefs::HasKey(kWindowX) && PlayerPrefs::HasKey(kWindowY)) {
            options.x = PlayerPrefs::GetInt(kWindowX);
            options.y = PlayerPrefs::GetInt(kWindowY);
        }
    }
    platform::PlayerPrefs::Unload();  // the game loads its prefs through its storage
}

// Only sets the values in PlayerPrefs, so it has to run while the prefs are still loaded, before
// Bootstrap::Shutdown.
void RememberWindow(const engine::SdlBackend& backend) {
    int x = 0, y = 0, w = 0, h = 0;
    backend.WindowedBounds(x, y, w, h);
    platform::PlayerPrefs::SetInt(kWindowX, x);
    platform::PlayerPrefs::SetInt(kWindowY, y);
    platform::PlayerPrefs::SetInt(kWindowWidth, w);
    platform::PlayerPrefs::SetInt(kWindowHeight, h);
    platform::PlayerPrefs::SetInt(kWindowFullscreen, backend.fullscreen() ? 1 : 0);
}

int Run(const app::CommandLine& cl, Clock::time_point launched) {
    // --data-dir keeps everything in one folder; else the save, the prefs and the logs have their own.
    const platform::StorageFolders folders = platform::Storage::Folders(cl.dataDir);
    const std::string& dataDir = folders.data;

    // Without a seed on the command line the clock's tick count serves as one. The same value goes
    // to the recording and to the game, which is what lets a replay repeat the session.
    const std::uint64_t seed =
        cl.seed ? *cl.seed : static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());

    engine::SdlOptions options;
    options.assetsDir = platform::Resources::AssetsDir();
    options.fullscreen = cl.fullscreen;
    options.width = cl.width;
    options.height = cl.height;
    options.software = cl.software;
    std::string error;
    // Before any window or file: a second game on the same folder only says so and stops.
    if (platform::Storage::Init({}, folders)) {  // also carries older prefs and logs over
        // This start of the storage is only a trial, so it is closed again at once. A failure
        // other than a folder in use is not reported here; the run goes on to Bootstrap::Start.
        platform::Storage::Shutdown();
    } else if (platform::Storage::HeldByAnotherGame()) {
        const std::string text = app::Bootstrap::AlreadyRunningText(dataDir);
        std::cerr << "sizzlora: " << text << "\n";
        // SDL allows this call before it is initialised, which matters because no backend exists
        // yet.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Sizzlora", text.c_str(), nullptr);
        return 1;
    }
    // A window chosen on the command line wins over the remembered one. A screenshot run ignores
    // the remembered window too, so its picture does not depend on how the game was last closed.
    if (!cl.windowChosen && cl.screenshot.empty())
        RestoreWindow(folders.config.empty() ? dataDir : folders.config, options);
    game::UseGameArtwork();
    auto backend = engine::SdlBackend::Create(options, error);
    if (!backend) {
        std::cerr << "sizzlora: " << error << "\n";
        return 1;
    }
    platform::Log::Info("sizzlora: renderer " + backend->rendererName() + ", sound " +
                        (backend->sdlAudio().open() ? "on" : "off"));

    // The recording starts before anything of the game runs, with the data folder as it is now.
    app::GameSession session;
    // The recording, the choice of the loading scene and GameLaunch::Start all get these same
    // words, so they cannot disagree about how the session began.
    const std::vector<std::string> launch = Launch(cl);
    if (!cl.record.empty()) {
        if (!session.StartRecording(cl.record, seed, launch, dataDir, error)) {
            std::cerr << "sizzlora: " << error << "\n";
            return 1;
        }
        // The observer refers to `session`, which lives until Run returns and so outlasts the last
        // frame of the loop.
        backend->SetInputObserver([&session](const engine::SdlInput& in) { session.Record(in); });
    }

    // The catalogue's callbacks hold this plain pointer while `backend` keeps the ownership, so
    // they are taken away again at the end of Run.
    engine::SdlBackend* window = backend.get();
    game::ArtCatalogue::SetPreparers(
        [window](std::string_view name) { window->renderer().Prepare(name); },
        [window](const engine::AudioClip& clip) { window->sdlAudio().Prepare(clip); });
    game::ArtCatalogue::SetClipHolder(
        [window](const engine::AudioClip& clip) { return window->sdlAudio().Holds(clip); });
    app::BootOptions boot;
    boot.dataDir = dataDir;
    boot.configDir = folders.config;
    boot.stateDir = folders.state;
    boot.seed = seed;
    boot.assetsDir = options.assetsDir;
    boot.loadingScene = app::GameLaunch::StartsAtLoadingScene(launch);
    boot.systemLocales = engine::SdlBackend::PreferredLocales();
    // The launch is tried only if the start succeeded, and a failure of either ends in the same
    // shutdown.
    if (!app::Bootstrap::Start(boot, *backend, error) || !app::GameLaunch::Start(launch, error)) {
        std::cerr << "sizzlora: " << error << "\n";
        app::Bootstrap::Shutdown();
        return 1;
    }
    engine::Engine& engine = engine::Engine::Get();

    // A negative value means that there has been no frame yet.
    double last = -1;
    bool reportedFirstFrame = false, reportedLevel = false;
    int exitCode = 0;
    while (!engine.quitRequested()) {
        const double now = backend->RealSeconds();
        // The first frame gets a step of 0. Later ones are held between 0 and maxStep(), so a long
        // stall does not reach the game as one huge step and a clock that went back does not give
        // a negative one.
        const double dt = last < 0 ? 0.0 : std::clamp(now - last, 0.0, backend->maxStep());
        last = now;
        session.Frame(static_cast<float>(dt));
        ReportStart(launched, reportedFirstFrame, reportedLevel);
        if (!cl.screenshot.empty()) {
            // The finished capture is looked for first, so no second one is requested after it.
            // Until `after` seconds of engine time have passed neither branch applies; then a
            // capture is asked for, and a later round finds it done and requests the quit. A
            // failed capture turns the exit code to 1 but ends the run in the same way.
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
        // Gets the time at which this frame began, not the time now, so the work done in the frame
        // can be counted in the wait.
        backend->Pace(now, engine.IdleSeconds());
    }
    // A screenshot run does not overwrite the window remembered from normal play.
    if (cl.screenshot.empty()) RememberWindow(*backend);
    app::Bootstrap::Shutdown();
    // Comes after the shutdown, so that whatever the game does while closing still falls within
    // the session.
    session.Finish();
    // The callbacks point into the backend, which is destroyed when Run returns, so they must be
    // gone before that.
    game::ArtCatalogue::SetPreparers(nullptr, nullptr);
    game::ArtCatalogue::SetClipHolder(nullptr);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so the reported start times include reading the command line.
    const auto launched = Clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLine cl;
    std::string error;
    // A bad command line gives exit code 2, while a failure once Run has begun gives 1.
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
