#pragma once
// The game as the drawing benchmarks start it: on a window, in a scratch data folder, with the scenes
// they measure reached by taps as a player reaches them.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchWindow.h"
#include "app/Bootstrap.h"
#include "backend/sdl/SdlBackend.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "map/LevelStart.h"
#include "platform/Log.h"
#include "service/CustmersScript.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

// A memory field of /proc/self/status ("VmRSS:", resident now; "VmHWM:", its peak so far) in MB.
inline double ProcessMb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0) kb = std::atof(line + n);
    std::fclose(f);
    return kb / 1024;
}

// The game started on a window in a scratch data folder.
class Game {
public:
    explicit Game(bool software, const char* who) {
        platform::Log::SetEchoToStderr(false);
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("sizzlora-") + who + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        window_ = Window(software, who);
        if (!window_) return;
        app::BootOptions boot;
        boot.dataDir = dir_.string();
        std::string error;
        ok_ = app::Bootstrap::Start(boot, *window_, error);
        if (!ok_) std::fprintf(stderr, "%s: %s\n", who, error.c_str());
    }
    ~Game() {
        if (ok_) app::Bootstrap::Shutdown();
        window_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    engine::SdlBackend& window() { return *window_; }

    // Runs the game undrawn.
    void Run(float seconds) {
        window_->SetPresenting(false);
        engine::Engine::Get().StepFor(seconds, kFrame);
        window_->SetPresenting(true);
    }
    // A late level of a restaurant with a full kitchen, up to its instruction panel. False when it
    // cannot be reached.
    bool ReachBusyLevel(int restaurant = 1) {
        auto* store = game::GameDataManager::Instance();
        store->LoadJson();
        auto& kitchen = store->data.restorent[static_cast<std::size_t>(restaurant - 1)];
        for (auto& a : kitchen.shop.appliances)
            if (a.itemName == "stove" || a.itemName == "storage" || a.itemName == "emptyspace")
                a.CurrentLevel = a.MaxLevel;
        store->data.playerData.stats.currentSupplies = 100;
        kitchen.eprisode[30].isTutorialCompleted = true;  // the busy level, not its tutorial
        store->SaveJson();
        auto load = game::LevelStart::Play(restaurant, 31).load;
        if (!load) return false;
        window_->SetPresenting(false);
        for (int i = 0; i < 600 && !load->isDone; ++i) engine::Engine::Get().Step(kFrame);
        Run(0.7f);
        // A level that asks for an upgrade shows the hint first.
        const std::string canvas = "Restourent" + std::to_string(restaurant) + "/Canvas/";
        engine::Node* skip = engine::FindNodeByPath(canvas + "StoreSkipBtn");
        if (skip && skip->activeInHierarchy()) {
            engine::Input::Tap(skip);
            Run(0.7f);
        }
        return engine::FindNodeByPath(canvas + "instructionPanel/content/PlayBtn") != nullptr;
    }
    // That level with customers who never give up, and three of them seated with their orders up.
    bool StartBusyLevel(int restaurant = 1) {
        if (!ReachBusyLevel(restaurant)) return false;
        const std::string canvas = "Restourent" + std::to_string(restaurant) + "/Canvas/";
        engine::Node* play = engine::FindNodeByPath(canvas + "instructionPanel/content/PlayBtn");
        if (!play || engine::Input::Tap(play) != play) return false;
        game::GameManager::Instance()->isNoAngeryBoostActive = true;
        for (int frame = 0; Waiting() < 3; ++frame) {
            if (frame > 60 * 40) return false;
            engine::Engine::Get().Step(kFrame);
        }
        // Something on the burners and the waiter on its way (the first kitchen's layout).
        if (restaurant == 1)
            for (const char* tap : {"egg", "stove/burner0", "coffee", "egg", "stove/burner1"})
                engine::Input::Tap(engine::FindNodeByPath(canvas + "floor/kitchen/" + tap));
        Run(2);
        return true;
    }
    static int Waiting() {
        int n = 0;
        for (auto* c : engine::FindObjectsOfType<game::CustmersScript>())
            if (c->isOrderPlaced && !c->isOrderComplete) ++n;
        return n;
    }

private:
    std::unique_ptr<engine::SdlBackend> window_;
    std::filesystem::path dir_;
    bool ok_ = false;
};

}  // namespace bench
